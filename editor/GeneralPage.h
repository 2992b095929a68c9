#pragma once
// The sheet's General page: the menu's top-level buttons, one line each, to
// add, edit, remove and reorder. It works on its own copy of the buttons,
// which the sheet's opener copies in before and out after OK.

#include "core/MenuItem.h"
#include "platform/PropertyPage.h"
#include "resources/Resource.h"

class CListBox;
class CXmlDocument;

class CGeneralPage : public CPropertyPage {
public:
    CGeneralPage();

    // Handed on to every Button Properties dialog; not owned.
    CXmlDocument* m_pSiteStructure = nullptr;
    CListBox* m_listButtons = nullptr;
    CMenuItemArray m_aButtons;
    // The button to start at (-1: none), opened in Button Properties once
    // the page is shown, at that dialog's start node.
    int m_nStartButton = -1;
    int m_nStartGroup = -1;
    int m_nStartLink = -1;

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange& dx) override;
    bool OnNotify(const CNotification& notification) override;

    void OnAdd();
    void OnEdit();
    void OnRemove();
    void OnMoveUp();
    void OnMoveDown();

private:
    // The selected line when it names a record, else -1.
    int SelectedButton() const;
    // Edit, Remove, Move Up and Move Down act on the selected button only.
    void EnableSelectionButtons();
};

// A button's layout text read as the C library's wide-text-to-int does:
// leading white space, an optional sign, digits up to the first other
// character; 0 without digits. Values past the int range clamp to its ends.
int LayoutIndexOf(const CString& text);
