#pragma once
// Where File > Publish Site... writes the site, and the folder of the
// designer's own pages the bar is put into (empty: pages of our own). Each
// folder is typed or picked with Browse...; `browse` runs the folder dialog
// and answers the folder chosen, empty when cancelled.

#include <QDialog>
#include <functional>

class QGridLayout;
class QLineEdit;
class QPushButton;

class CPublishSiteDialog : public QDialog {
public:
    using Browse = std::function<QString(const QString& title, const QString& start)>;

    CPublishSiteDialog(const QString& output, const QString& pages, Browse browse,
                       QWidget* parent = nullptr);

    QString Output() const;
    QString Pages() const;

private:
    QLineEdit* AddFolderRow(QGridLayout* grid, int row, const QString& label, const QString& name,
                            const QString& text);
    void UpdateOk();

    Browse m_browse;
    QLineEdit* m_pOutput = nullptr;
    QLineEdit* m_pPages = nullptr;
    QPushButton* m_pOk = nullptr;
};
