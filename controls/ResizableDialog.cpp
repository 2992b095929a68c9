/*
 * Passes a dialog's layout table to its resizer.
 */
#include "controls/ResizableDialog.h"

CResizableDialog::CResizableDialog(int templateId, QWidget* parent) : CDialog(templateId, parent) {}

CResizableDialog::~CResizableDialog() = default;

const CDialogResizer::TableEntry* CResizableDialog::GetLayoutTable() const {
    static const CDialogResizer::TableEntry kNone[] = {{-1, 0}};
    return kNone;
}

void CResizableDialog::InitResizing(bool grip, bool minimum) {
    // GetLayoutTable is virtual: called from a base constructor, this would use the empty table,
    // not the derived one.
    m_resizer.Init(GetLayoutTable(), grip, minimum);
}
