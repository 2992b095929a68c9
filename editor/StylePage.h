#pragma once
// The Style page of the property sheet: every appearance setting of the bar,
// each bound to one working field. The sheet's owner fills the fields before
// the sheet opens and reads them back after OK; the page never sees the
// extension object. The font name and the two sizes are not part of the
// data exchange: they change only when the user picks an entry.

#include <functional>

#include "interface/Types.h"
#include "platform/PropertyPage.h"
#include "platform/WinTypes.h"
#include "resources/Resource.h"

class CColorPicker;
class CFontComboBox;
class CSpinButtonCtrl;
class QComboBox;

class CStylePage : public CPropertyPage {
public:
    // The pickers that offer the transparent entry, in the order they get it.
    static constexpr int kTransparentPickers[] = {IDC_BACKGROUND_COLOR,
                                                  IDC_DROPDOWN_BACKGROUND_COLOR,
                                                  IDC_DROPDOWN_SHADOW_COLOR,
                                                  IDC_BACKGROUND_HOVER_COLOR,
                                                  IDC_DROPDOWN_BACKGROUND_HOVER_COLOR,
                                                  IDC_BACKGROUND_ACTIVE_COLOR};

    CStylePage();
    ~CStylePage() override;

    // Working fields, named and typed as the object's settings.
    CString m_strFontName;
    int m_nFontSize = 0;
    int m_nHeaderSize = 0;
    int m_nFontStyle = 0;
    int m_nTextAlign = 0;
    int m_nFullWidth = 0;
    int m_nAppearance = 0;
    int m_nSpacing = 0;
    int m_nIconOffset = 0;
    int m_bNoWrap = 0;
    int m_nDropdownPosition = 0;
    CString m_strMobileTitle;
    int m_nMobileIconPos = 0;
    int m_nBreakpoint = 0;
    int m_nMaxHeight = 0;
    COLORREF m_crText = 0;
    COLORREF m_crTextHover = 0;
    COLORREF m_crTextActive = 0;
    COLORREF m_crBackground = 0;
    COLORREF m_crBackgroundHover = 0;
    COLORREF m_crBackgroundActive = 0;
    COLORREF m_crBorder = 0;
    COLORREF m_crBorderHover = 0;
    COLORREF m_crBorderActive = 0;
    COLORREF m_crDropdownText = 0;
    COLORREF m_crDropdownBackground = 0;
    COLORREF m_crDropdownTextHover = 0;
    COLORREF m_crDropdownBackgroundHover = 0;
    COLORREF m_crDropdownBorder = 0;
    COLORREF m_crDropdownShadow = 0;
    COLORREF m_crHeader = 0;
    int m_nPaddingLeft = 0;
    int m_nPaddingRight = 0;
    int m_nPaddingTop = 0;
    int m_nPaddingBottom = 0;
    int m_nArrowOffset = 0;
    int m_nBorderRadius = 0;
    int m_nDropdownPaddingLeft = 0;
    int m_nDropdownPaddingRight = 0;
    int m_nDropdownPaddingTop = 0;
    int m_nDropdownPaddingBottom = 0;
    int m_nDropdownBorderRadius = 0;
    int m_nDropdownMargin = 0;

    // What the sheet's Help does while this page is shown: open the user
    // guide. Whoever builds the sheet sets it; empty does nothing.
    std::function<void()> m_openHelpFile;

    bool OnNotify(const CNotification& notification) override;
    void DoDataExchange(CDataExchange& dx) override;
    BOOL OnInitDialog() override;

protected:
    // Puts the installed faces into the font list.
    virtual void FillFontList(CFontComboBox& list);

private:
    void PlaceCustomControls();
    void SelectStoredFont();
    void FillSizeLists();
    void SetSpinRanges();
    void DescribeControls();
    void OnSelChangeFontName();
    void OnSelChangeFontSize();
    void OnSelChangeHeaderSize();

    CFontComboBox* m_cbFontName = nullptr;
    QComboBox* m_cbFontSize = nullptr;
    QComboBox* m_cbHeaderSize = nullptr;

    CColorPicker* m_pickerText = nullptr;
    CColorPicker* m_pickerTextHover = nullptr;
    CColorPicker* m_pickerTextActive = nullptr;
    CColorPicker* m_pickerBackground = nullptr;
    CColorPicker* m_pickerBackgroundHover = nullptr;
    CColorPicker* m_pickerBackgroundActive = nullptr;
    CColorPicker* m_pickerBorder = nullptr;
    CColorPicker* m_pickerBorderHover = nullptr;
    CColorPicker* m_pickerBorderActive = nullptr;
    CColorPicker* m_pickerDropdownText = nullptr;
    CColorPicker* m_pickerDropdownBackground = nullptr;
    CColorPicker* m_pickerDropdownTextHover = nullptr;
    CColorPicker* m_pickerDropdownBackgroundHover = nullptr;
    CColorPicker* m_pickerDropdownBorder = nullptr;
    CColorPicker* m_pickerDropdownShadow = nullptr;
    CColorPicker* m_pickerHeader = nullptr;

    CSpinButtonCtrl* m_spinIconOffset = nullptr;
    CSpinButtonCtrl* m_spinSpacing = nullptr;
    CSpinButtonCtrl* m_spinMaxHeight = nullptr;
    CSpinButtonCtrl* m_spinPaddingLeft = nullptr;
    CSpinButtonCtrl* m_spinPaddingRight = nullptr;
    CSpinButtonCtrl* m_spinPaddingTop = nullptr;
    CSpinButtonCtrl* m_spinPaddingBottom = nullptr;
    CSpinButtonCtrl* m_spinArrowOffset = nullptr;
    CSpinButtonCtrl* m_spinBorderRadius = nullptr;
    CSpinButtonCtrl* m_spinDropdownMargin = nullptr;
    CSpinButtonCtrl* m_spinDropdownPaddingLeft = nullptr;
    CSpinButtonCtrl* m_spinDropdownPaddingRight = nullptr;
    CSpinButtonCtrl* m_spinDropdownPaddingTop = nullptr;
    CSpinButtonCtrl* m_spinDropdownPaddingBottom = nullptr;
    CSpinButtonCtrl* m_spinDropdownBorderRadius = nullptr;
};
