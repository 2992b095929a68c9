/*
 * Asks for the two folders of a site publish and keeps the Publish button in step with the first.
 * The constructor builds both rows through AddFolderRow, which returns the line edit that Output
 * or Pages later reads, trimmed. A picked folder is written into that same line edit, so typed and
 * picked paths take one route. Neither path is checked for existence here.
 */
#include "host/designer/window/PublishSiteDialog.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

CPublishSiteDialog::CPublishSiteDialog(const QString& output, const QString& pages, Browse browse,
                                       QWidget* parent)
    : QDialog(parent), m_browse(std::move(browse)) {
    setWindowTitle(QStringLiteral("Publish Site"));
    setAccessibleName(windowTitle());
    auto* grid = new QGridLayout;
    m_pOutput = AddFolderRow(grid, 0, QStringLiteral("&Output folder:"),
                             QStringLiteral("editSiteOutput"), output);
    m_pPages = AddFolderRow(grid, 1, QStringLiteral("&Pages folder (optional):"),
                            QStringLiteral("editSitePages"), pages);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_pOk = buttons->button(QDialogButtonBox::Ok);
    m_pOk->setText(QStringLiteral("Publish"));
    m_pOk->setAccessibleName(QStringLiteral("Publish"));
    buttons->button(QDialogButtonBox::Cancel)->setAccessibleName(QStringLiteral("Cancel"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(m_pOutput, &QLineEdit::textChanged, this, [this] { UpdateOk(); });
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(buttons);
    // The starting text was set before textChanged was connected, so the button's first state has
    // to be worked out here.
    UpdateOk();
}

QString CPublishSiteDialog::Output() const {
    return m_pOutput->text().trimmed();
}

QString CPublishSiteDialog::Pages() const {
    return m_pPages->text().trimmed();
}

QLineEdit* CPublishSiteDialog::AddFolderRow(QGridLayout* grid, int row, const QString& label,
                                            const QString& name, const QString& text) {
    auto* caption = new QLabel(label, this);
    auto* edit = new QLineEdit(text, this);
    edit->setObjectName(name);
    edit->setMinimumWidth(edit->fontMetrics().averageCharWidth() * 48);  // room for a path
    // The label also serves as accessible name and picker title, without mnemonic and colon:
    // "&Output folder:" becomes "Output folder".
    QString plain = label;
    plain.remove(u'&').remove(u':');
    edit->setAccessibleName(plain);
    caption->setBuddy(edit);
    auto* browse = new QPushButton(QStringLiteral("Browse..."), this);
    browse->setObjectName(name + QStringLiteral("Browse"));
    browse->setAccessibleName(QStringLiteral("Browse for the %1").arg(plain.toLower()));
    // Push buttons in a dialog are auto-default, so Enter could open the picker; this leaves Enter
    // to the button box.
    browse->setAutoDefault(false);
    connect(browse, &QPushButton::clicked, this, [this, edit, plain] {
        const QString chosen = m_browse(plain, edit->text());
        // A cancelled picker leaves the typed path alone.
        if (!chosen.isEmpty()) {
            edit->setText(chosen);
        }
    });
    grid->addWidget(caption, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(browse, row, 2);
    return edit;
}

// Nothing to publish into without an output folder.
void CPublishSiteDialog::UpdateOk() {
    // Output() is trimmed, so a path of nothing but spaces keeps Publish disabled too.
    m_pOk->setEnabled(!Output().isEmpty());
}
