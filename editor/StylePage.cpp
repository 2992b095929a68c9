/*
 * Edits the appearance settings of the extension on one property page. Most values travel between
 * members and controls in DoDataExchange; the font name and the two sizes do not, and are selected
 * by SelectStoredFont and FillSizeLists and taken back by the selection handlers. The template
 * holds plain controls where the font list and colour pickers belong, so OnInitDialog swaps these
 * in before anything is bound. A new setting needs a place in the exchange here and in
 * ForEachStyleField, which copies the settings to and from the extension object.
 */
#include "editor/StylePage.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>

#include "controls/ColorPicker.h"
#include "controls/FontComboBox.h"
#include "editor/StylePageRules.h"
#include "platform/DataExchange.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/TemplateControls.h"
#include "resources/Resource.h"

namespace {

// The picker buttons of the template, each replaced by a colour picker.
constexpr int kPickerIds[] = {IDC_TEXT_COLOR,
                              IDC_BACKGROUND_HOVER_COLOR,
                              IDC_TEXT_HOVER_COLOR,
                              IDC_DROPDOWN_TEXT_COLOR,
                              IDC_BACKGROUND_COLOR,
                              IDC_BORDER_COLOR,
                              IDC_DROPDOWN_BACKGROUND_COLOR,
                              IDC_DROPDOWN_BORDER_COLOR,
                              IDC_DROPDOWN_TEXT_HOVER_COLOR,
                              IDC_DROPDOWN_BACKGROUND_HOVER_COLOR,
                              IDC_BORDER_HOVER_COLOR,
                              IDC_BACKGROUND_ACTIVE_COLOR,
                              IDC_DROPDOWN_SHADOW_COLOR,
                              IDC_TEXT_ACTIVE_COLOR,
                              IDC_BORDER_ACTIVE_COLOR,
                              IDC_HEADER_COLOR};

// Keeps the order of the list, so an index into the result is also an index into the combo box.
QStringList EntryTexts(const QComboBox& combo) {
    QStringList texts;
    texts.reserve(combo.count());
    for (int i = 0; i < combo.count(); ++i) {
        texts << combo.itemText(i);
    }
    return texts;
}

// Makes a label's text fit for use inside a description: "Background:" becomes "Background". One
// colon at most is removed.
QString WithoutColon(QString text) {
    text = StripMnemonic(text);
    if (text.endsWith(u':')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

CStylePage::CStylePage() : CPropertyPage(IDD_STYLE_PAGE) {
    // These three combo boxes have no value line in DoDataExchange, so without the handlers a
    // choice made in them would never reach the members.
    MapNotification(IDC_FONT_NAME, CBN_SELCHANGE, [this] { OnSelChangeFontName(); });
    MapNotification(IDC_FONT_SIZE, CBN_SELCHANGE, [this] { OnSelChangeFontSize(); });
    MapNotification(IDC_HEADER_SIZE, CBN_SELCHANGE, [this] { OnSelChangeHeaderSize(); });
}

CStylePage::~CStylePage() = default;

bool CStylePage::OnNotify(const CNotification& notification) {
    // Opening the help file does not consume the notification; the base class still gets it.
    if (notification.m_nCode == PSN_HELP && m_openHelpFile) {
        m_openHelpFile();
    }
    return CPropertyPage::OnNotify(notification);
}

void CStylePage::DoDataExchange(CDataExchange& dx) {
    CPropertyPage::DoDataExchange(dx);
    // Binds the member pointers to the widgets. This has to happen after PlaceCustomControls, or
    // the font and colour members would be looked up while the template's own controls are still
    // in place. The font and size combo boxes appear only here, as their contents are filled in
    // later.
    DDX_Control(dx, IDC_DROPDOWN_MARGIN_SPIN, m_spinDropdownMargin);
    DDX_Control(dx, IDC_HEADER_COLOR, m_pickerHeader);
    DDX_Control(dx, IDC_DROPDOWN_BORDER_RADIUS_SPIN, m_spinDropdownBorderRadius);
    DDX_Control(dx, IDC_TEXT_ACTIVE_COLOR, m_pickerTextActive);
    DDX_Control(dx, IDC_BORDER_ACTIVE_COLOR, m_pickerBorderActive);
    DDX_Control(dx, IDC_BACKGROUND_ACTIVE_COLOR, m_pickerBackgroundActive);
    DDX_Control(dx, IDC_BORDER_HOVER_COLOR, m_pickerBorderHover);
    DDX_Control(dx, IDC_BORDER_RADIUS_SPIN, m_spinBorderRadius);
    DDX_Control(dx, IDC_SPACING_SPIN, m_spinSpacing);
    DDX_Control(dx, IDC_ICON_OFFSET_SPIN, m_spinIconOffset);
    DDX_Control(dx, IDC_DROPDOWN_PADDING_TOP_SPIN, m_spinDropdownPaddingTop);
    DDX_Control(dx, IDC_DROPDOWN_PADDING_RIGHT_SPIN, m_spinDropdownPaddingRight);
    DDX_Control(dx, IDC_DROPDOWN_PADDING_LEFT_SPIN, m_spinDropdownPaddingLeft);
    DDX_Control(dx, IDC_DROPDOWN_PADDING_BOTTOM_SPIN, m_spinDropdownPaddingBottom);
    DDX_Control(dx, IDC_ARROW_OFFSET_SPIN, m_spinArrowOffset);
    DDX_Control(dx, IDC_MAX_HEIGHT_SPIN, m_spinMaxHeight);
    DDX_Control(dx, IDC_BORDER_COLOR, m_pickerBorder);
    DDX_Control(dx, IDC_BACKGROUND_COLOR, m_pickerBackground);
    DDX_Control(dx, IDC_BACKGROUND_HOVER_COLOR, m_pickerBackgroundHover);
    DDX_Control(dx, IDC_TEXT_COLOR, m_pickerText);
    DDX_Control(dx, IDC_TEXT_HOVER_COLOR, m_pickerTextHover);
    DDX_Control(dx, IDC_DROPDOWN_BORDER_COLOR, m_pickerDropdownBorder);
    DDX_Control(dx, IDC_DROPDOWN_BACKGROUND_COLOR, m_pickerDropdownBackground);
    DDX_Control(dx, IDC_DROPDOWN_BACKGROUND_HOVER_COLOR, m_pickerDropdownBackgroundHover);
    DDX_Control(dx, IDC_DROPDOWN_TEXT_COLOR, m_pickerDropdownText);
    DDX_Control(dx, IDC_DROPDOWN_TEXT_HOVER_COLOR, m_pickerDropdownTextHover);
    DDX_Control(dx, IDC_DROPDOWN_SHADOW_COLOR, m_pickerDropdownShadow);
    DDX_Control(dx, IDC_FONT_SIZE, m_cbFontSize);
    DDX_Control(dx, IDC_HEADER_SIZE, m_cbHeaderSize);
    DDX_Control(dx, IDC_FONT_NAME, m_cbFontName);

    // The stored number is the position of the entry in the list, here and for the other
    // DDX_CBIndex lines. Reordering the entries in the template would therefore change the meaning
    // of settings already saved.
    DDX_CBIndex(dx, IDC_FONT_STYLE, m_nFontStyle);

    DDX_Control(dx, IDC_PADDING_TOP_SPIN, m_spinPaddingTop);
    DDX_Control(dx, IDC_PADDING_RIGHT_SPIN, m_spinPaddingRight);
    DDX_Control(dx, IDC_PADDING_LEFT_SPIN, m_spinPaddingLeft);
    DDX_Control(dx, IDC_PADDING_BOTTOM_SPIN, m_spinPaddingBottom);
    DDX_Text(dx, IDC_PADDING_BOTTOM, m_nPaddingBottom);
    DDX_Text(dx, IDC_PADDING_LEFT, m_nPaddingLeft);
    DDX_Text(dx, IDC_PADDING_RIGHT, m_nPaddingRight);
    DDX_Text(dx, IDC_PADDING_TOP, m_nPaddingTop);
    DDX_Text(dx, IDC_BREAKPOINT, m_nBreakpoint);
    DDX_Text(dx, IDC_MAX_HEIGHT, m_nMaxHeight);

    DDX_CBIndex(dx, IDC_TEXT_ALIGN, m_nTextAlign);
    DDX_CBIndex(dx, IDC_MOBILE_ICON_POS, m_nMobileIconPos);
    DDX_Text(dx, IDC_MOBILE_TITLE, m_strMobileTitle);
    DDX_CBIndex(dx, IDC_FULL_WIDTH, m_nFullWidth);

    DDX_Text(dx, IDC_ARROW_OFFSET, m_nArrowOffset);
    DDX_Text(dx, IDC_DROPDOWN_PADDING_BOTTOM, m_nDropdownPaddingBottom);
    DDX_Text(dx, IDC_DROPDOWN_PADDING_LEFT, m_nDropdownPaddingLeft);
    DDX_Text(dx, IDC_DROPDOWN_PADDING_RIGHT, m_nDropdownPaddingRight);
    DDX_Text(dx, IDC_DROPDOWN_PADDING_TOP, m_nDropdownPaddingTop);
    DDX_Text(dx, IDC_ICON_OFFSET, m_nIconOffset);
    DDX_CBIndex(dx, IDC_APPEARANCE, m_nAppearance);
    DDX_Text(dx, IDC_SPACING, m_nSpacing);
    DDX_Text(dx, IDC_BORDER_RADIUS, m_nBorderRadius);
    DDX_Text(dx, IDC_DROPDOWN_BORDER_RADIUS, m_nDropdownBorderRadius);
    DDX_Check(dx, IDC_NO_WRAP, m_bNoWrap);
    DDX_Text(dx, IDC_DROPDOWN_MARGIN, m_nDropdownMargin);
    DDX_CBIndex(dx, IDC_DROPDOWN_POSITION, m_nDropdownPosition);

    // A colour setting takes part in three lists that must agree: its id in kPickerIds creates the
    // picker, a DDX_Control line binds it, and a line here moves the colour.
    DDX_PickerColor(dx, IDC_BORDER_COLOR, m_crBorder);
    DDX_PickerColor(dx, IDC_BORDER_HOVER_COLOR, m_crBorderHover);
    DDX_PickerColor(dx, IDC_BORDER_ACTIVE_COLOR, m_crBorderActive);
    DDX_PickerColor(dx, IDC_BACKGROUND_HOVER_COLOR, m_crBackgroundHover);
    DDX_PickerColor(dx, IDC_BACKGROUND_ACTIVE_COLOR, m_crBackgroundActive);
    DDX_PickerColor(dx, IDC_BACKGROUND_COLOR, m_crBackground);
    DDX_PickerColor(dx, IDC_TEXT_HOVER_COLOR, m_crTextHover);
    DDX_PickerColor(dx, IDC_TEXT_ACTIVE_COLOR, m_crTextActive);
    DDX_PickerColor(dx, IDC_TEXT_COLOR, m_crText);
    DDX_PickerColor(dx, IDC_DROPDOWN_BORDER_COLOR, m_crDropdownBorder);
    DDX_PickerColor(dx, IDC_DROPDOWN_BACKGROUND_HOVER_COLOR, m_crDropdownBackgroundHover);
    DDX_PickerColor(dx, IDC_DROPDOWN_BACKGROUND_COLOR, m_crDropdownBackground);
    DDX_PickerColor(dx, IDC_DROPDOWN_TEXT_HOVER_COLOR, m_crDropdownTextHover);
    DDX_PickerColor(dx, IDC_DROPDOWN_TEXT_COLOR, m_crDropdownText);
    DDX_PickerColor(dx, IDC_DROPDOWN_SHADOW_COLOR, m_crDropdownShadow);
    DDX_PickerColor(dx, IDC_HEADER_COLOR, m_crHeader);
}

BOOL CStylePage::OnInitDialog() {
    // Must come before the base class, whose OnInitDialog runs the first data exchange and so
    // needs the final widgets in place.
    PlaceCustomControls();
    CPropertyPage::OnInitDialog();
    // This and the size lists use combo box pointers that the exchange has just bound, so they
    // cannot move above the base call.
    SelectStoredFont();
    FillSizeLists();
    SetSpinRanges();
    for (int id : kTransparentPickers) {
        if (auto* picker = GetDlgItem<CColorPicker>(id)) {
            picker->SetTransparentText(QStringLiteral("transparent"));
        }
    }
    DescribeControls();
    return TRUE;
}

void CStylePage::PlaceCustomControls() {
    // The typed lookup yields null while the template's own control is still there, so a repeated
    // call replaces nothing twice. A widget that could not be placed still belongs to this method
    // and is deleted; once placed, it is the dialog's.
    if (!GetDlgItem<CFontComboBox>(IDC_FONT_NAME)) {
        auto* fonts = new CFontComboBox;
        if (ReplaceDlgItem(IDC_FONT_NAME, fonts)) {
            FillFontList(*fonts);
        } else {
            delete fonts;
        }
    }
    for (int id : kPickerIds) {
        // The same test and the same ownership rule as for the font list, applied to each picker
        // on its own: one id that cannot be replaced does not stop the rest.
        if (GetDlgItem<CColorPicker>(id)) {
            continue;
        }
        auto* picker = new CColorPicker;
        if (!ReplaceDlgItem(id, picker)) {
            delete picker;
        }
    }
}

void CStylePage::FillFontList(CFontComboBox& list) {
    list.Fill();
}

void CStylePage::SelectStoredFont() {
    if (!m_cbFontName) {
        return;
    }
    int entry = CStylePageRules::FontEntry(EntryTexts(*m_cbFontName), m_strFontName);
    // A stored font that the list lacks gets an entry of its own, so opening the page on a machine
    // without that font still shows the name. With an empty name the entry stays negative and
    // nothing is selected.
    if (entry < 0 && !m_strFontName.isEmpty()) {
        entry = m_cbFontName->AddMissingFace(m_strFontName);
    }
    ComboSetCurSel(m_cbFontName, entry);
}

void CStylePage::FillSizeLists() {
    const QStringList sizes = GetTemplate().List(QStringLiteral("sizes"));
    // Each combo box is paired with its stored size; both offer the same list from the template.
    const std::pair<QComboBox*, int> lists[] = {{m_cbFontSize, m_nFontSize},
                                                {m_cbHeaderSize, m_nHeaderSize}};
    for (const auto& [combo, size] : lists) {
        if (!combo) {
            continue;
        }
        // Emptied first, so filling again does not double the entries.
        combo->clear();
        for (const QString& entry : sizes) {
            ComboAddString(combo, entry);
        }
        // The entry is an index into `sizes`, which fits the combo box because its items were
        // added in that same order.
        ComboSetCurSel(combo, CStylePageRules::SizeEntry(sizes, size));
    }
}

void CStylePage::SetSpinRanges() {
    for (QWidget* control : GetControls()) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(control)) {
            // The lower limit is 0 for every spin button, and the upper one depends on its control
            // id. A spin button added to the template is reached by this loop without further
            // code, but its limit has to come from SpinUpper.
            spin->SetRange(0, CStylePageRules::SpinUpper(GetDlgCtrlID(spin)));
        }
    }
}

void CStylePage::DescribeControls() {
    // Both menus have a "Background:", a "Padding left:" and more: the
    // group a control sits in tells them apart, and a picker, whose name is
    // its colour, is described by its label as well.
    const QList<QWidget*>& controls = GetControls();
    for (qsizetype i = 0; i < controls.size(); ++i) {
        QWidget* control = controls[i];
        // Labels and group boxes only supply text for the others and get no description
        // themselves.
        if (qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control)) {
            continue;
        }
        QString group;
        QRect groupRect;
        for (QWidget* w : controls) {
            auto* box = qobject_cast<QGroupBox*>(w);
            // The innermost box around the control's centre wins, in whatever order the boxes
            // come. With a box of 400 by 300 and another of 200 by 100 inside it, the inner one
            // replaces the outer if met second, and is kept if met first, because it does not
            // contain the outer one.
            if (box && box->geometry().contains(control->geometry().center()) &&
                (group.isEmpty() || groupRect.contains(box->geometry()))) {
                group = box->title();
                groupRect = box->geometry();
            }
        }
        QString description = group;
        if (dynamic_cast<CColorPicker*>(control)) {
            // The label is taken to be the control listed directly before the picker, so the order
            // in the template matters. In a group "Menu" after a label "Background:", the
            // description becomes "Menu, Background". Any other kind of control in that place
            // leaves the group alone as the description.
            if (auto* label = i > 0 ? qobject_cast<QLabel*>(controls[i - 1]) : nullptr) {
                description += QStringLiteral(", ") + WithoutColon(label->text());
            }
        }
        control->setAccessibleDescription(description);
    }
}

void CStylePage::OnSelChangeFontName() {
    // A missing combo box and an empty selection both give -1, which leaves the stored font as it
    // was. The face is asked for by index rather than read from the entry's text.
    if (const int index = m_cbFontName ? ComboGetCurSel(m_cbFontName) : -1; index >= 0) {
        m_strFontName = m_cbFontName->FaceAt(index);
    }
}

void CStylePage::OnSelChangeFontSize() {
    if (const int index = m_cbFontSize ? ComboGetCurSel(m_cbFontSize) : -1; index >= 0) {
        // The size is worked out from the text of the entry, not from its position, so the stored
        // value does not depend on how the template orders its sizes.
        m_nFontSize = CStylePageRules::SizeEntryValue(m_cbFontSize->itemText(index));
    }
}

void CStylePage::OnSelChangeHeaderSize() {
    // Works as for the font size, on the other combo box; with no selection the stored header size
    // remains.
    if (const int index = m_cbHeaderSize ? ComboGetCurSel(m_cbHeaderSize) : -1; index >= 0) {
        m_nHeaderSize = CStylePageRules::SizeEntryValue(m_cbHeaderSize->itemText(index));
    }
}
