/*
 * Turns a dialog into a tab's child widget: OK and Cancel do nothing by default, and ignored key
 * presses travel up to the sheet.
 */
#include "platform/PropertyPage.h"

#include <QKeyEvent>

CPropertyPage::CPropertyPage(int templateId) : CDialog(templateId) {
    setWindowFlags(Qt::Widget);
}

BOOL CPropertyPage::OnSetActive() {
    return TRUE;
}

BOOL CPropertyPage::OnKillActive() {
    return UpdateData(true) ? TRUE : FALSE;
}

void CPropertyPage::OnOK() {}

void CPropertyPage::OnCancel() {}

void CPropertyPage::keyPressEvent(QKeyEvent* event) {
    event->ignore();
}
