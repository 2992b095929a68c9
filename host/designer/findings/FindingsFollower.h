#pragma once
// The findings panel kept to the design: the audit is run again only when
// the block, the site or the project's folder it was run for changed.

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

class CLintPanel;
class CLintSite;
class QLabel;

class CFindingsFollower {
public:
    // Lists into `panel`, counts into `summary`.
    CFindingsFollower(CLintPanel& panel, QLabel& summary);
    ~CFindingsFollower();

    // `site`: none when the findings have no site to check links against.
    // `projectFolder`: what linked files are judged against (empty: none).
    void Follow(const QByteArray& block, const std::optional<QString>& site,
                const QString& projectFolder);

private:
    CLintPanel& m_panel;
    QLabel& m_summary;
    std::unique_ptr<CLintSite> m_pSite;
    std::optional<QString> m_siteText;
    bool m_bLinted = false;
    QString m_strProjectFolder;
    QByteArray m_block;
};
