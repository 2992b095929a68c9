#pragma once
// The property editor of one navigation bar: the sheet "Arbelon" with the
// General and Style pages, filled from the extension object and, only after
// OK, written back to it.

#include "editor/GeneralPage.h"
#include "editor/StylePage.h"
#include "platform/PropertySheet.h"

class CPagewrightExtension;

class CArbelonSheet {
public:
    // `owner` is not owned; null for none.
    explicit CArbelonSheet(QWidget* owner = nullptr);
    CArbelonSheet(const CArbelonSheet&) = delete;
    CArbelonSheet& operator=(const CArbelonSheet&) = delete;

    // The menu, the site structure's address and the style settings; the
    // caption names the breakpoint whose font sizes the sheet edits.
    void CopyFrom(CPagewrightExtension& object);
    // The menu and the style settings back, then the sizes filed under the
    // current breakpoint.
    void CopyTo(CPagewrightExtension& object) const;

    // The whole editor, modal: CopyFrom, the sheet, and CopyTo after OK.
    static void Run(CPagewrightExtension& object, QWidget* owner);

    // Declared before the sheet, which lets go of them when it goes.
    CGeneralPage m_pageGeneral;
    CStylePage m_pageStyle;
    CPropertySheet m_sheet;
};

// Makes the extension object's Properties open this editor.
void RegisterPropertiesSheet();
