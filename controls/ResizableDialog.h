#pragma once
// A template dialog the user can resize: the controls a derived dialog lists
// in its layout table follow the dialog's size, as the resizer places them.
// A derived dialog's OnInitDialog calls the base's, then InitResizing.

#include "controls/DialogResizer.h"
#include "platform/Dialog.h"

class CResizableDialog : public CDialog {
public:
    explicit CResizableDialog(int templateId, QWidget* parent = nullptr);
    ~CResizableDialog() override;

    const CDialogResizer& GetResizer() const { return m_resizer; }

protected:
    // Pairs of control id and anchor flags, ended by the pair (-1, 0); the
    // base's table is empty.
    virtual const CDialogResizer::TableEntry* GetLayoutTable() const;

    // Records the layout from the present size; with `grip`, adds a size
    // grip; with `minimum`, the dialog cannot shrink below its present size.
    // The resizer makes the dialog resizable itself, which is all a thick
    // frame would add here.
    void InitResizing(bool grip, bool minimum);

private:
    CDialogResizer m_resizer{this};
};
