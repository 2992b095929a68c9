#pragma once
// The design window's list of what the audit finds in the object being
// edited, refilled after every change, with the count line the command
// prints for the status bar.

#include <QByteArray>
#include <QIcon>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

#include "host/lint/LintReport.h"
#include "host/lint/ProjectLinter.h"
#include "host/loader/ExtensionModule.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// Where the property editor opens to fix a finding; no value for a finding
// that names no place.
std::optional<CPropertiesPlace> PropertiesPlaceOf(const CLintPlace& place);
// A row as a screen reader reads it: the severity, the place (the sheet's
// page and what the finding names there) and the message.
QString FindingAccessibleName(const CLintFinding& finding);

class CLintPanel : public QWidget {
public:
    // The list's columns, left to right.
    enum EColumn { kSeverityColumn, kWhereColumn, kMessageColumn, kColumnCount };

    explicit CLintPanel(QWidget* parent = nullptr);
    ~CLintPanel() override;

    // Audits the object's stored block and lists the findings in place of
    // the previous ones. Throws CArchiveException for a damaged block and
    // leaves the panel as it was.
    void Refresh(const QByteArray& storedBlock, const CLintOptions& options = {});
    // Lists `report` in place of the previous findings, as a refresh does.
    void Show(CLintReport report);

    // The last audit's findings; empty before the first refresh.
    const CLintReport& Report() const { return m_report; }
    // "2 errors, 3 warnings", as the command ends its output; empty before
    // the first refresh.
    const QString& Summary() const { return m_strSummary; }
    // Called with the summary after every refresh (the status bar's text).
    void SetSummaryCallback(std::function<void(const QString&)> callback) {
        m_onSummary = std::move(callback);
    }

    // Called with the finding of a row that is double-clicked or has Return
    // pressed on it.
    void SetOpenCallback(std::function<void(const CLintFinding&)> callback) {
        m_onOpen = std::move(callback);
    }

    // Called with the fix of the current row when Fix is pressed; Fix is
    // enabled only on a row whose finding one colour settles.
    void SetFixCallback(std::function<void(const CLintColorFix&)> callback) {
        m_onFix = std::move(callback);
    }

    QTreeWidget* FindingsList() const { return m_pList; }
    QPushButton* FixButton() const { return m_pFix; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Fill();
    void Open(QTreeWidgetItem* row);
    // The fix of the current row, if it has one.
    std::optional<CLintColorFix> CurrentFix() const;
    void FollowCurrentRow();

    QLabel* m_pSummary = nullptr;
    QTreeWidget* m_pList = nullptr;
    QPushButton* m_pFix = nullptr;
    QIcon m_errorIcon;
    QIcon m_warningIcon;
    // The real fonts, as the command measures, so both report the same widths.
    std::unique_ptr<CTextMeasurer> m_pMeasurer;
    CLintReport m_report;
    QString m_strSummary;
    std::function<void(const QString&)> m_onSummary;
    std::function<void(const CLintFinding&)> m_onOpen;
    std::function<void(const CLintColorFix&)> m_onFix;
};
