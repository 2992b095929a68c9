/*
 * Audits a stored block and shows the findings as rows of a flat list under a count line. Refresh
 * runs the linter and hands the report to Show, which stores it before Fill rebuilds the rows in
 * the report's order. That order ties the two together: a row's index is also the index of its
 * finding, and both opening a row and looking up its fix rely on it. What the user picks leaves
 * through callbacks; the panel edits no project itself.
 */
#include "host/designer/findings/LintPanel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

#include "css/CssFormat.h"
#include "host/HostError.h"
#include "host/StoredBlock.h"
#include "platform/QtTextMeasurer.h"

namespace {

// The last line of the command's output, so the two never word it apart.
QString CountLine(const CLintReport& report) {
    const QByteArray text = report.ToText();
    const qsizetype end = text.endsWith('\n') ? text.size() - 1 : text.size();
    // For the lines ab and cd, each ended by a newline, end is 5, the search back from 4 finds the
    // newline at 2, and the text from 3 is cd. With a single line the search gives -1, so start is
    // 0.
    const qsizetype start = text.lastIndexOf('\n', end - 1) + 1;
    return QString::fromUtf8(text.mid(start, end - start));
}

QString PageName(CLintPlace::EPage page) {
    switch (page) {
        case CLintPlace::EPage::kGeneral:
            return QStringLiteral("General page");
        case CLintPlace::EPage::kStyle:
            return QStringLiteral("Style page");
        case CLintPlace::EPage::kNone:
            break;
    }
    return {};
}

// A row keeps its finding: its accessible name is made only when asked
// for, as a refill of thousands of rows would otherwise make every one.
class CFindingRow : public QTreeWidgetItem {
public:
    CFindingRow(const QStringList& texts, const CLintFinding& finding)
        : QTreeWidgetItem(texts), m_finding(finding) {}

    QVariant data(int column, int role) const override {
        if (role == Qt::AccessibleTextRole) {
            return FindingAccessibleName(m_finding);
        }
        return QTreeWidgetItem::data(column, role);
    }

private:
    // A copy, because Show replaces the report while the old rows are still in the list.
    CLintFinding m_finding;
};

}  // namespace

std::optional<CPropertiesPlace> PropertiesPlaceOf(const CLintPlace& place) {
    switch (place.page) {
        case CLintPlace::EPage::kGeneral:
            // The first value is 0 for General and 1 for Style; only a General place also carries
            // the button, group and link.
            return CPropertiesPlace{0, place.button, place.group, place.link};
        case CLintPlace::EPage::kStyle:
            return CPropertiesPlace{1};
        case CLintPlace::EPage::kNone:
            break;
    }
    return std::nullopt;
}

QString FindingAccessibleName(const CLintFinding& finding) {
    QString severity = SeverityName(finding.severity);
    // Changes the first character in place, so the name must not be empty.
    severity[0] = severity[0].toUpper();
    QStringList place;
    if (const QString page = PageName(finding.place.page); !page.isEmpty()) {
        place.append(page);
    }
    if (const QString where = OneLine(finding.where); !where.isEmpty()) {
        place.append(where);
    }
    // Page and place are each left out when empty: a finding with both reads "Error, General page,
    // WHERE: MESSAGE", one with neither "Error: MESSAGE".
    const QString head = place.isEmpty()
                             ? severity
                             : severity + QStringLiteral(", ") + place.join(QStringLiteral(", "));
    return head + QStringLiteral(": ") + OneLine(finding.message);
}

CLintPanel::CLintPanel(QWidget* parent)
    : QWidget(parent), m_pMeasurer(std::make_unique<CQtTextMeasurer>()) {
    setAccessibleName(QStringLiteral("Findings"));

    m_pSummary = new QLabel(this);
    m_pSummary->setAccessibleName(QStringLiteral("Findings summary"));

    m_pList = new QTreeWidget(this);
    m_pList->setAccessibleName(QStringLiteral("Findings list"));
    m_pList->setColumnCount(kColumnCount);
    m_pList->setHeaderLabels(
        {QStringLiteral("Severity"), QStringLiteral("Where"), QStringLiteral("Message")});
    m_pList->setRootIsDecorated(false);
    m_pList->setItemsExpandable(false);
    m_pList->setAllColumnsShowFocus(true);
    m_pList->setSelectionMode(QAbstractItemView::SingleSelection);
    m_pList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Thousands of rows are refilled after every change: no measuring of
    // every row for its height or the columns for their widths.
    m_pList->setUniformRowHeights(true);
    m_pList->setWordWrap(false);
    m_pList->setTextElideMode(Qt::ElideMiddle);
    m_pList->header()->setStretchLastSection(true);
    m_pList->header()->setSectionResizeMode(QHeaderView::Interactive);
    // Wide enough for a link of a new object's menu, the deepest place most
    // findings name; longer ones are elided and shown whole as tooltips.
    const QFontMetrics metrics = m_pList->fontMetrics();
    // The severity cell shows an icon beside its word, so the column needs room for both.
    const int iconSpace = m_pList->style()->pixelMetric(QStyle::PM_SmallIconSize) + 16;
    m_pList->setColumnWidth(kSeverityColumn,
                            iconSpace + metrics.horizontalAdvance(QStringLiteral("warning")));
    m_pList->setColumnWidth(
        kWhereColumn,
        16 + metrics.horizontalAdvance(QStringLiteral(
                 "button 4 \"SOCIAL MEDIA\" > group \"Group 4\" > link 4 \"Pagewright\"")));

    m_errorIcon = style()->standardIcon(QStyle::SP_MessageBoxCritical);
    m_warningIcon = style()->standardIcon(QStyle::SP_MessageBoxWarning);

    // Fix gives the colour the current row's finding names, as one step.
    m_pFix = new QPushButton(QStringLiteral("Fi&x"), this);
    m_pFix->setObjectName(QStringLiteral("fixButton"));
    m_pFix->setEnabled(false);
    connect(m_pFix, &QPushButton::clicked, this, [this] {
        // The fix is looked up at the click and held by value, so it belongs to the row current
        // now and stays valid if the callback refreshes the panel.
        if (const std::optional<CLintColorFix> fix = CurrentFix(); fix && m_onFix) {
            m_onFix(*fix);
        }
    });

    auto* top = new QHBoxLayout;
    top->addWidget(m_pSummary, 1);
    top->addWidget(m_pFix);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addLayout(top);
    layout->addWidget(m_pList, 1);
    // Focus given to the panel lands on the list, where the arrow keys and Return work.
    setFocusProxy(m_pList);

    connect(m_pList, &QTreeWidget::itemDoubleClicked, this,
            [this](QTreeWidgetItem* row) { Open(row); });
    connect(m_pList, &QTreeWidget::currentItemChanged, this, [this] { FollowCurrentRow(); });
    // The filter sees a key press before the list does, which lets Return open a row.
    m_pList->installEventFilter(this);
}

bool CLintPanel::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_pList && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Return and the keypad's Enter both count, with Shift or without; combinations with Ctrl
        // or Alt, and a list with no current row, go on to the usual handling.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) &&
            m_pList->currentItem()) {
            Open(m_pList->currentItem());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CLintPanel::Open(QTreeWidgetItem* row) {
    // The row's position finds its finding; an item that is not in the list gives -1 and opens
    // nothing.
    const int index = m_pList->indexOfTopLevelItem(row);
    if (index >= 0 && index < m_report.Findings().size() && m_onOpen) {
        // A copy: the callback refreshes the panel, which replaces the report.
        const CLintFinding finding = m_report.Findings()[index];
        m_onOpen(finding);
    }
}

std::optional<CLintColorFix> CLintPanel::CurrentFix() const {
    // Without a current row the index is -1, which ends as no fix.
    const int index = m_pList->indexOfTopLevelItem(m_pList->currentItem());
    if (index < 0 || index >= m_report.Findings().size()) {
        return std::nullopt;
    }
    return m_report.FixOf(index);
}

void CLintPanel::FollowCurrentRow() {
    const std::optional<CLintColorFix> fix = CurrentFix();
    m_pFix->setEnabled(fix.has_value());
    const QString what =
        fix ? QStringLiteral("Use %1 %2").arg(fix->setting, ColorToHex(fix->color)) : QString();
    // Set also when there is no fix: the empty text clears the colour named for the row before.
    m_pFix->setToolTip(what);
    m_pFix->setAccessibleDescription(what);
}

// Defined here, where the measurer's type is complete, as unique_ptr needs to delete it.
CLintPanel::~CLintPanel() = default;

void CLintPanel::Refresh(const QByteArray& storedBlock, const CLintOptions& options) {
    // Reading and auditing both finish before Show changes a member, so an exception from either
    // keeps the old findings.
    const CStoredBlock project = ReadStoredBlock(storedBlock);
    Show(CProjectLinter(project, options, *m_pMeasurer).Run());
}

void CLintPanel::Show(CLintReport report) {
    // The report goes in before Fill, since selecting a row there already looks up its fix in
    // m_report.
    m_report = std::move(report);
    m_strSummary = CountLine(m_report);
    m_pSummary->setText(m_strSummary);
    Fill();
    // Told last, so a callback that reads the panel finds the new report, summary and rows.
    if (m_onSummary) {
        m_onSummary(m_strSummary);
    }
}

void CLintPanel::Fill() {
    // A refresh follows every edit: the keyboard user stays on the same row
    // rather than being sent back to the top each time.
    const int current = m_pList->indexOfTopLevelItem(m_pList->currentItem());

    // The rows are built outside the list and added in one call, which also makes the list their
    // owner.
    QList<QTreeWidgetItem*> rows;
    rows.reserve(m_report.Findings().size());
    for (const CLintFinding& finding : m_report.Findings()) {
        const bool error = finding.severity == ELintSeverity::kError;
        // Menu texts may hold line breaks; a row stays one line.
        const QString where = OneLine(finding.where);
        const QString message = OneLine(finding.message);
        auto* row =
            new CFindingRow(QStringList{SeverityName(finding.severity), where, message}, finding);
        row->setIcon(kSeverityColumn, error ? m_errorIcon : m_warningIcon);
        row->setToolTip(kWhereColumn, where);
        row->setToolTip(kMessageColumn, message);
        row->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
        rows.append(row);
    }

    // Painting is held back so the emptied list is not drawn between clear and the refill.
    m_pList->setUpdatesEnabled(false);
    m_pList->clear();
    m_pList->addTopLevelItems(rows);
    if (current >= 0 && !rows.isEmpty()) {
        // Keeps the position, not the finding: with row 5 current and three findings left, min(5,
        // 2) selects row 2, the last one. If nothing was current before, nothing is selected now.
        m_pList->setCurrentItem(rows[std::min<qsizetype>(current, rows.size() - 1)]);
    }
    m_pList->setUpdatesEnabled(true);
    // Called outright because a refill that selects no row need not signal a change of row, and
    // Fix must still match the new report.
    FollowCurrentRow();
}
