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

namespace {

// The picker buttons of the template, each replaced by a colour picker.
constexpr int kPickerIds[] = {149, 150, 151, 152, 153, 154, 155, 156,
                              157, 158, 159, 160, 161, 162, 163, 164};

QStringList EntryTexts(const QComboBox& combo) {
    QStringList texts;
    texts.reserve(combo.count());
    for (int i = 0; i < combo.count(); ++i) {
        texts << combo.itemText(i);
    }
    return texts;
}

QString WithoutColon(QString text) {
    text = StripMnemonic(text);
    if (text.endsWith(u':')) {
        text.chop(1);
    }
    return text;
}

}  // namespace

CStylePage::CStylePage() : CPropertyPage(kTemplateId) {
    MapNotification(kIdcFontName, CBN_SELCHANGE, [this] { OnSelChangeFontName(); });
    MapNotification(kIdcFontSize, CBN_SELCHANGE, [this] { OnSelChangeFontSize(); });
    MapNotification(kIdcHeaderSize, CBN_SELCHANGE, [this] { OnSelChangeHeaderSize(); });
}

CStylePage::~CStylePage() = default;

bool CStylePage::OnNotify(const CNotification& notification) {
    if (notification.m_nCode == PSN_HELP && m_openHelpFile) {
        m_openHelpFile();
    }
    return CPropertyPage::OnNotify(notification);
}

void CStylePage::DoDataExchange(CDataExchange& dx) {
    CPropertyPage::DoDataExchange(dx);
    DDX_Control(dx, 5090, m_spinDropdownMargin);
    DDX_Control(dx, 164, m_pickerHeader);
    DDX_Control(dx, 5087, m_spinDropdownBorderRadius);
    DDX_Control(dx, 162, m_pickerTextActive);
    DDX_Control(dx, 163, m_pickerBorderActive);
    DDX_Control(dx, 160, m_pickerBackgroundActive);
    DDX_Control(dx, 159, m_pickerBorderHover);
    DDX_Control(dx, 5085, m_spinBorderRadius);
    DDX_Control(dx, 5083, m_spinSpacing);
    DDX_Control(dx, 5081, m_spinIconOffset);
    DDX_Control(dx, 5077, m_spinDropdownPaddingTop);
    DDX_Control(dx, 5075, m_spinDropdownPaddingRight);
    DDX_Control(dx, 5073, m_spinDropdownPaddingLeft);
    DDX_Control(dx, 5079, m_spinDropdownPaddingBottom);
    DDX_Control(dx, 5071, m_spinArrowOffset);
    DDX_Control(dx, 5068, m_spinMaxHeight);
    DDX_Control(dx, 154, m_pickerBorder);
    DDX_Control(dx, 153, m_pickerBackground);
    DDX_Control(dx, 150, m_pickerBackgroundHover);
    DDX_Control(dx, 149, m_pickerText);
    DDX_Control(dx, 151, m_pickerTextHover);
    DDX_Control(dx, 156, m_pickerDropdownBorder);
    DDX_Control(dx, 155, m_pickerDropdownBackground);
    DDX_Control(dx, 158, m_pickerDropdownBackgroundHover);
    DDX_Control(dx, 152, m_pickerDropdownText);
    DDX_Control(dx, 157, m_pickerDropdownTextHover);
    DDX_Control(dx, 161, m_pickerDropdownShadow);
    DDX_Control(dx, kIdcFontSize, m_cbFontSize);
    DDX_Control(dx, kIdcHeaderSize, m_cbHeaderSize);
    DDX_Control(dx, kIdcFontName, m_cbFontName);

    DDX_CBIndex(dx, 276, m_nFontStyle);

    DDX_Control(dx, 5061, m_spinPaddingTop);
    DDX_Control(dx, 5064, m_spinPaddingRight);
    DDX_Control(dx, 5059, m_spinPaddingLeft);
    DDX_Control(dx, 5066, m_spinPaddingBottom);
    DDX_Text(dx, 5065, m_nPaddingBottom);
    DDX_Text(dx, 5058, m_nPaddingLeft);
    DDX_Text(dx, 5062, m_nPaddingRight);
    DDX_Text(dx, 5060, m_nPaddingTop);
    DDX_Text(dx, 5063, m_nBreakpoint);
    DDX_Text(dx, 5067, m_nMaxHeight);

    DDX_CBIndex(dx, 5044, m_nTextAlign);
    DDX_CBIndex(dx, 5045, m_nMobileIconPos);
    DDX_Text(dx, 5069, m_strMobileTitle);
    DDX_CBIndex(dx, 5046, m_nFullWidth);

    DDX_Text(dx, 5070, m_nArrowOffset);
    DDX_Text(dx, 5078, m_nDropdownPaddingBottom);
    DDX_Text(dx, 5072, m_nDropdownPaddingLeft);
    DDX_Text(dx, 5074, m_nDropdownPaddingRight);
    DDX_Text(dx, 5076, m_nDropdownPaddingTop);
    DDX_Text(dx, 5080, m_nIconOffset);
    DDX_CBIndex(dx, 148, m_nAppearance);
    DDX_Text(dx, 5082, m_nSpacing);
    DDX_Text(dx, 5084, m_nBorderRadius);
    DDX_Text(dx, 5086, m_nDropdownBorderRadius);
    DDX_Check(dx, 5088, m_bNoWrap);
    DDX_Text(dx, 5089, m_nDropdownMargin);
    DDX_CBIndex(dx, 277, m_nDropdownPosition);

    DDX_PickerColor(dx, 154, m_crBorder);
    DDX_PickerColor(dx, 159, m_crBorderHover);
    DDX_PickerColor(dx, 163, m_crBorderActive);
    DDX_PickerColor(dx, 150, m_crBackgroundHover);
    DDX_PickerColor(dx, 160, m_crBackgroundActive);
    DDX_PickerColor(dx, 153, m_crBackground);
    DDX_PickerColor(dx, 151, m_crTextHover);
    DDX_PickerColor(dx, 162, m_crTextActive);
    DDX_PickerColor(dx, 149, m_crText);
    DDX_PickerColor(dx, 156, m_crDropdownBorder);
    DDX_PickerColor(dx, 158, m_crDropdownBackgroundHover);
    DDX_PickerColor(dx, 155, m_crDropdownBackground);
    DDX_PickerColor(dx, 157, m_crDropdownTextHover);
    DDX_PickerColor(dx, 152, m_crDropdownText);
    DDX_PickerColor(dx, 161, m_crDropdownShadow);
    DDX_PickerColor(dx, 164, m_crHeader);
}

BOOL CStylePage::OnInitDialog() {
    PlaceCustomControls();
    CPropertyPage::OnInitDialog();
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
    if (!GetDlgItem<CFontComboBox>(kIdcFontName)) {
        auto* fonts = new CFontComboBox;
        if (ReplaceDlgItem(kIdcFontName, fonts)) {
            FillFontList(*fonts);
        } else {
            delete fonts;
        }
    }
    for (int id : kPickerIds) {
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
    if (entry < 0 && !m_strFontName.isEmpty()) {
        entry = m_cbFontName->AddMissingFace(m_strFontName);
    }
    ComboSetCurSel(m_cbFontName, entry);
}

void CStylePage::FillSizeLists() {
    const QStringList sizes = GetTemplate().List(QStringLiteral("sizes"));
    const std::pair<QComboBox*, int> lists[] = {{m_cbFontSize, m_nFontSize},
                                                {m_cbHeaderSize, m_nHeaderSize}};
    for (const auto& [combo, size] : lists) {
        if (!combo) {
            continue;
        }
        combo->clear();
        for (const QString& entry : sizes) {
            ComboAddString(combo, entry);
        }
        ComboSetCurSel(combo, CStylePageRules::SizeEntry(sizes, size));
    }
}

void CStylePage::SetSpinRanges() {
    for (QWidget* control : GetControls()) {
        if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(control)) {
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
        if (qobject_cast<QLabel*>(control) || qobject_cast<QGroupBox*>(control)) {
            continue;
        }
        QString group;
        QRect groupRect;
        for (QWidget* w : controls) {
            auto* box = qobject_cast<QGroupBox*>(w);
            if (box && box->geometry().contains(control->geometry().center()) &&
                (group.isEmpty() || groupRect.contains(box->geometry()))) {
                group = box->title();
                groupRect = box->geometry();
            }
        }
        QString description = group;
        if (dynamic_cast<CColorPicker*>(control)) {
            if (auto* label = i > 0 ? qobject_cast<QLabel*>(controls[i - 1]) : nullptr) {
                description += QStringLiteral(", ") + WithoutColon(label->text());
            }
        }
        control->setAccessibleDescription(description);
    }
}

void CStylePage::OnSelChangeFontName() {
    if (const int index = m_cbFontName ? ComboGetCurSel(m_cbFontName) : -1; index >= 0) {
        m_strFontName = m_cbFontName->FaceAt(index);
    }
}

void CStylePage::OnSelChangeFontSize() {
    if (const int index = m_cbFontSize ? ComboGetCurSel(m_cbFontSize) : -1; index >= 0) {
        m_nFontSize = CStylePageRules::SizeEntryValue(m_cbFontSize->itemText(index));
    }
}

void CStylePage::OnSelChangeHeaderSize() {
    if (const int index = m_cbHeaderSize ? ComboGetCurSel(m_cbHeaderSize) : -1; index >= 0) {
        m_nHeaderSize = CStylePageRules::SizeEntryValue(m_cbHeaderSize->itemText(index));
    }
}
