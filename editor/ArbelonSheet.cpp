/*
 * Moves one object's menu and style settings into a modal two-page sheet and back. RunAt holds the
 * sequence: fill the pages, choose where to open, run the sheet, and copy back only on IDOK. The
 * menu is edited as a copy, so its changes reach the object through CopyTo alone.
 */
#include "editor/ArbelonSheet.h"

#include "core/PagewrightExtension.h"
#include "css/BreakpointName.h"
#include "editor/HelpFile.h"
#include "editor/PropertiesEditor.h"
#include "editor/StyleFields.h"
#include "platform/ModalRunner.h"

CArbelonSheet::CArbelonSheet(QWidget* owner) : m_sheet(QStringLiteral("Arbelon"), owner) {
    m_pageStyle.m_openHelpFile = OpenHelpFile;
    m_sheet.AddPage(&m_pageGeneral);
    m_sheet.AddPage(&m_pageStyle);
}

void CArbelonSheet::CopyFrom(CPagewrightExtension& object) {
    // The font sizes are those of one breakpoint: the caption says which.
    m_sheet.setWindowTitle(QStringLiteral("Arbelon - Sizes for: ") +
                           BreakpointName(object.m_nCurrentBreakpoint));
    m_pageGeneral.m_aButtons = object.m_aButtons;
    // A pointer, not a copy: the object must outlive the page's use of it.
    m_pageGeneral.m_pSiteStructure = &object.m_siteStructure;
    // The Style page's settings only: no other setting is shown or changed.
    CopyStyleFields(object, m_pageStyle);
}

void CArbelonSheet::CopyTo(CPagewrightExtension& object) const {
    object.m_aButtons = m_pageGeneral.m_aButtons;
    CopyStyleFields(m_pageStyle, object);
    // Filed after CopyStyleFields, as before it the object still holds the old sizes.
    object.StoreBreakpointData();
    object.MenuChanged();
}

void CArbelonSheet::Run(CPagewrightExtension& object, QWidget* owner) {
    RunAt(object, owner, {});
}

bool CArbelonSheet::RunAt(CPagewrightExtension& object, QWidget* owner, const CSheetPlace& place) {
    CArbelonSheet editor(owner);
    editor.CopyFrom(object);
    editor.m_sheet.SetStartPage(place.page);
    // With any other page, button, group and link are ignored.
    if (place.page == 0) {
        editor.m_pageGeneral.m_nStartButton = place.button;
        editor.m_pageGeneral.m_nStartGroup = place.group;
        editor.m_pageGeneral.m_nStartLink = place.link;
    }
    if (editor.m_sheet.DoModal() != IDOK) {
        return false;
    }
    editor.CopyTo(object);
    return true;
}

void RegisterPropertiesSheet() {
    SetPropertiesEditor([](CPagewrightExtension& object, HWND owner) {
        // The cast checks nothing, so the handle must really be a QWidget pointer.
        CArbelonSheet::Run(object, static_cast<QWidget*>(owner));
    });
}
