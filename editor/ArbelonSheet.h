#pragma once
// The property editor of one navigation bar: the sheet "Arbelon" with the
// General and Style pages, filled from the extension object and, only after
// OK, written back to it.

#include "editor/GeneralPage.h"
#include "editor/StylePage.h"
#include "platform/PropertySheet.h"

class CPagewrightExtension;

// Where the editor opens: the sheet's page (0 General, 1 Style) and on the
// General page a button, its group and the group's link (0-based; -1 for
// none), each opened over the one before.
struct CSheetPlace {
    int page = 0;
    int button = -1;
    int group = -1;
    int link = -1;
};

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
    // The same, opened at `place`; true when the user ended with OK.
    static bool RunAt(CPagewrightExtension& object, QWidget* owner, const CSheetPlace& place);

    // Declared before the sheet, which lets go of them when it goes.
    CGeneralPage m_pageGeneral;
    CStylePage m_pageStyle;
    CPropertySheet m_sheet;
};

// Makes the extension object's Properties open this editor.
void RegisterPropertiesSheet();
