#include "host/designer/findings/FindingsFollower.h"

#include <QLabel>

#include "core/XmlDocument.h"
#include "host/designer/findings/LintPanel.h"
#include "host/lint/LintSite.h"
#include "host/lint/ProjectLinter.h"
#include "platform/Archive.h"

CFindingsFollower::CFindingsFollower(CLintPanel& panel, QLabel& summary)
    : m_panel(panel), m_summary(summary) {}

CFindingsFollower::~CFindingsFollower() = default;

void CFindingsFollower::Follow(const QByteArray& block, const std::optional<QString>& site,
                               const QString& projectFolder) {
    if (m_bLinted && block == m_block && site == m_siteText &&
        projectFolder == m_strProjectFolder) {
        return;
    }
    if (!m_bLinted || site != m_siteText) {
        m_pSite.reset();
        if (site) {
            CXmlDocument document;
            document.Parse(*site);
            m_pSite = std::make_unique<CLintSite>(CLintSite::FromDocument(document));
        }
        m_siteText = site;
    }
    CLintOptions options;
    options.site = m_pSite.get();
    // The breakpoints left unset are those the project stores sizes for: the
    // ones published, as lint takes them without --breakpoints.
    options.projectFolder = projectFolder;
    try {
        m_panel.Refresh(block, options);
        m_bLinted = true;
        m_block = block;
        m_strProjectFolder = projectFolder;
        m_summary.setText(m_panel.Summary());
    } catch (const CArchiveException&) {
        // The object stored a block it cannot read back: nothing to list.
        m_summary.setText(QStringLiteral("findings unavailable"));
    }
}
