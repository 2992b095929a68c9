#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogUnits.h"
#include "platform/WinTypes.h"
#include "resources/Resource.h"

namespace {

// Rows typed from the dialogs' own tables: template, place in template order,
// id, class, text, position in dialog units.
struct Row {
    int templateId;
    int index;
    int id;
    const char* cls;
    const char* text;
    int x, y, cx, cy;
    bool hidden;
};

const Row kRows[] = {
    // The label comes first, so that its mnemonic reaches the edit box.
    {IDD_GROUP, 0, IDC_STATIC, "STATIC", "&Name:", 6, 12, 32, 12, false},
    {IDD_GROUP, 1, IDC_GROUP_NAME, "EDIT", "", 44, 12, 150, 12, false},
    {IDD_GROUP, 2, IDOK, "BUTTON", "OK", 89, 44, 50, 14, false},
    {IDD_GROUP, 3, IDCANCEL, "BUTTON", "Cancel", 144, 44, 50, 14, false},
    {IDD_BUTTON_PROPERTIES, 0, IDC_STATIC, "BUTTON", "General", 7, 4, 326, 50, false},
    {IDD_BUTTON_PROPERTIES, 2, IDC_BUTTON_TEXT, "EDIT", "", 63, 16, 100, 12, false},
    {IDD_BUTTON_PROPERTIES, 4, IDC_ICON_LIST, "COMBOBOX", "", 225, 16, 100, 175, false},
    {IDD_BUTTON_PROPERTIES, 7, IDC_ITEM_TREE, "SysTreeView32", "", 16, 69, 252, 193, false},
    {IDD_BUTTON_PROPERTIES, 8, IDC_ADD_GROUP, "BUTTON", "Add &Group...", 275, 69, 50, 14, false},
    {IDD_BUTTON_PROPERTIES, 13, IDC_MOVE_DOWN, "BUTTON", "Move &Down", 275, 248, 50, 14, false},
    {IDD_BUTTON_PROPERTIES, 16, IDC_MENU_LAYOUT, "COMBOBOX", "", 63, 33, 100, 49, false},
    {IDD_BUTTON_PROPERTIES, 17, IDC_STATIC, "STATIC", "Menu Layout:", 13, 33, 49, 12, false},
    {IDD_STYLE_PAGE, 0, IDC_STATIC, "BUTTON", "General", 3, 4, 470, 66, false},
    {IDD_STYLE_PAGE, 2, IDC_FONT_NAME, "COMBOBOX", "", 65, 16, 80, 99, false},
    {IDD_STYLE_PAGE, 7, IDC_STATIC, "STATIC", "Text alignment:", 321, 293, 51, 12, false},
    {IDD_STYLE_PAGE, 8, IDC_TEXT_ALIGN, "COMBOBOX", "", 387, 293, 40, 99, false},
    {IDD_STYLE_PAGE, 13, IDC_ICON_OFFSET_SPIN, "msctls_updown32", "", 94, 49, 11, 14, false},
    {IDD_STYLE_PAGE, 14, IDC_NO_WRAP, "BUTTON", "No wrap", 228, 50, 43, 10, false},
    {IDD_STYLE_PAGE, 21, IDC_SPACING_SPIN, "msctls_updown32", "", 264, 33, 11, 14, false},
    {IDD_STYLE_PAGE, 38, IDC_BACKGROUND_ACTIVE_COLOR, "BUTTON", "Background Active", 387, 137, 80,
     14, false},
    {IDD_STYLE_PAGE, 48, IDC_BORDER_HOVER_COLOR, "BUTTON", "Border", 228, 172, 80, 14, false},
    {IDD_STYLE_PAGE, 64, IDC_PADDING_BOTTOM, "EDIT", "", 228, 206, 40, 12, false},
    {IDD_STYLE_PAGE, 65, IDC_PADDING_BOTTOM_SPIN, "msctls_updown32", "", 262, 207, 11, 14, false},
    {IDD_STYLE_PAGE, 83, IDC_HEADER_COLOR, "BUTTON", "Header", 65, 274, 80, 14, false},
    {IDD_STYLE_PAGE, 88, IDC_DROPDOWN_MARGIN_SPIN, "msctls_updown32", "", 427, 274, 11, 14, false},
    {IDD_STYLE_PAGE, 103, IDC_DROPDOWN_BORDER_RADIUS_SPIN, "msctls_updown32", "", 431, 310, 11, 14,
     false},
    {IDD_SELECT_PAGE, 0, IDOK, "BUTTON", "OK", 187, 234, 50, 14, false},
    {IDD_SELECT_PAGE, 1, IDCANCEL, "BUTTON", "Cancel", 242, 234, 50, 14, false},
    {IDD_SELECT_PAGE, 2, IDC_PAGE_TREE, "SysTreeView32", "", 7, 8, 285, 221, false},
    {IDD_GENERAL_PAGE, 0, IDC_STATIC, "BUTTON", "Buttons", 6, 4, 470, 308, false},
    {IDD_GENERAL_PAGE, 1, IDC_BUTTON_LIST, "LISTBOX", "", 15, 17, 395, 286, false},
    {IDD_GENERAL_PAGE, 5, IDC_MOVE_UP, "BUTTON", "Move &Up", 417, 128, 50, 14, false},
    {IDD_GENERAL_PAGE, 6, IDC_MOVE_DOWN, "BUTTON", "Move &Down", 417, 147, 50, 14, false},
    {IDD_LINK, 0, IDC_STATIC, "STATIC", "Te&xt:", 12, 16, 49, 12, false},
    {IDD_LINK, 6, IDC_URL_LABEL, "STATIC", "&URL:", 12, 87, 49, 12, false},
    {IDD_LINK, 8, IDC_PAGE, "EDIT", "", 62, 87, 225, 12, true},
    {IDD_LINK, 9, IDC_SELECT, "BUTTON", "&Select...", 237, 104, 50, 14, true},
    {IDD_LINK, 13, IDC_TARGET, "COMBOBOX", "", 237, 142, 50, 67, false},
    {IDD_LINK, 17, IDC_STATIC, "BUTTON", "Target Window or Frame", 6, 128, 288, 54, false},
    {IDD_LINK, 19, IDC_BROWSE, "BUTTON", "&Browse...", 237, 104, 50, 14, true},
    {IDD_LINK, 21, IDC_SMART_LINK, "COMBOBOX", "", 62, 87, 225, 30, true},
    {IDD_LINK, 23, IDC_BOOKMARK, "COMBOBOX", "", 62, 104, 100, 75, false},
};

class TemplateRows : public testing::TestWithParam<Row> {};

TEST_P(TemplateRows, MatchTheDialogTables) {
    const Row& row = GetParam();
    const std::optional<CDialogTemplate> t = CDialogTemplate::Load(row.templateId);
    ASSERT_TRUE(t);
    ASSERT_LT(row.index, t->m_items.size());
    const CDialogItemTemplate& item = t->m_items[row.index];
    EXPECT_EQ(item.m_nId, row.id);
    EXPECT_EQ(item.m_strClass, QString::fromLatin1(row.cls));
    EXPECT_EQ(item.m_strText, QString::fromLatin1(row.text));
    EXPECT_EQ(item.m_rect, QRect(row.x, row.y, row.cx, row.cy));
    EXPECT_EQ(item.m_bHidden, row.hidden);
}

INSTANTIATE_TEST_SUITE_P(AllSix, TemplateRows, testing::ValuesIn(kRows));

struct Header {
    int id;
    const char* caption;
    const char* face;
    int width, height, controls;
};

TEST(DialogTemplate, CaptionFontSizeAndControlCount) {
    const Header headers[] = {
        {IDD_GROUP, "Add Group", "MS Shell Dlg", 200, 65, 4},
        {IDD_BUTTON_PROPERTIES, "Button Properties", "MS Sans Serif", 340, 297, 18},
        {IDD_STYLE_PAGE, "Style", "MS Sans Serif", 482, 337, 104},
        {IDD_SELECT_PAGE, "Select Page", "MS Shell Dlg", 300, 254, 3},
        {IDD_GENERAL_PAGE, "General", "MS Sans Serif", 482, 318, 7},
        {IDD_LINK, "Link", "MS Shell Dlg", 300, 210, 24},
    };
    for (const Header& h : headers) {
        SCOPED_TRACE(h.id);
        const std::optional<CDialogTemplate> t = CDialogTemplate::Load(h.id);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->m_nId, h.id);  // the number its file holds
        EXPECT_EQ(t->m_strCaption, QString::fromLatin1(h.caption));
        EXPECT_EQ(t->m_strFontFace, QString::fromLatin1(h.face));
        EXPECT_EQ(t->m_nPointSize, 8);
        EXPECT_EQ(t->m_size, QSize(h.width, h.height));
        EXPECT_EQ(t->m_items.size(), h.controls);
    }
    EXPECT_TRUE(CDialogTemplate::Load(IDD_SELECT_PAGE)->HasStyle(QStringLiteral("WS_THICKFRAME")));
    EXPECT_FALSE(CDialogTemplate::Load(IDD_LINK)->HasStyle(QStringLiteral("WS_THICKFRAME")));
    EXPECT_FALSE(CDialogTemplate::Load(4711));
}

TEST(DialogTemplate, FixedListsAndStyles) {
    const CDialogTemplate link = *CDialogTemplate::Load(IDD_LINK);
    EXPECT_EQ(
        link.Find(IDC_SMART_LINK)->m_items,
        (QStringList{"Parent Page", "Child Page", "Next Page", "Previous Page ", "Back",
                     "Close the current browser window", "Print the current page", "Reload Page"}));
    EXPECT_EQ(link.Find(IDC_TARGET_KIND)->m_items,
              (QStringList{"Open in the same browser window", "Open in a new browser window",
                           "Open in another window or frame"}));
    EXPECT_EQ(link.Find(IDC_TARGET)->m_items, (QStringList{"_blank", "_self", "_parent", "_top"}));
    EXPECT_TRUE(link.Find(IDC_BOOKMARK)->HasStyle(QStringLiteral("CBS_SORT")));
    EXPECT_TRUE(link.Find(IDC_URL)->HasStyle(QStringLiteral("CBS_DROPDOWN")));
    EXPECT_TRUE(link.Find(IDOK)->HasStyle(QStringLiteral("BS_DEFPUSHBUTTON")));

    const CDialogTemplate button = *CDialogTemplate::Load(IDD_BUTTON_PROPERTIES);
    EXPECT_EQ(button.Find(IDC_MENU_LAYOUT)->m_items,
              (QStringList{"columns only", "rows only", "2 columns", "3 columns", "4 columns"}));

    const CDialogTemplate style = *CDialogTemplate::Load(IDD_STYLE_PAGE);
    EXPECT_EQ(style.Find(IDC_FONT_STYLE)->m_items,
              (QStringList{"Normal", "Italic", "Bold", "Bold Italic"}));
    EXPECT_EQ(style.Find(IDC_APPEARANCE)->m_items,
              (QStringList{"default", "pills", "pills justified", "pills stacked", "tabs",
                           "tabs justified"}));
    EXPECT_EQ(style.Find(IDC_DROPDOWN_POSITION)->m_items,
              (QStringList{"Relative to container", "Relative to button"}));
    const QStringList sizes = style.List(QStringLiteral("sizes"));
    ASSERT_EQ(sizes.size(), 26);
    EXPECT_EQ(sizes.front(), QStringLiteral("6"));
    EXPECT_EQ(sizes[11], QStringLiteral("18"));
    EXPECT_EQ(sizes.back(), QStringLiteral("96"));
    EXPECT_TRUE(style.Find(IDC_FONT_NAME)->HasStyle(QStringLiteral("CBS_SORT")));
    EXPECT_TRUE(
        style.Find(IDC_DROPDOWN_BORDER_RADIUS_SPIN)->HasStyle(QStringLiteral("UDS_ALIGNRIGHT")));
}

TEST(DialogTemplate, RefusesTextWithoutSizeOrRects) {
    QString error;
    EXPECT_FALSE(CDialogTemplate::Parse("{\"caption\": \"x\"}", &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(CDialogTemplate::Parse(
        "{\"size\": [10, 10], \"controls\": [{\"class\": \"EDIT\", \"rect\": [1, 2, 3]}]}"));
    EXPECT_FALSE(CDialogTemplate::Parse("not json"));
}

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    const Case cases[] = {{5, 6, 4, 8},     {3, 13, 8, 5},    {1, 13, 8, 2},  {-3, 6, 4, -5},
                          {7, 6, 4, 11},    {0, 6, 4, 0},     {10, 1, 0, -1}, {3, -6, 4, -5},
                          {482, 6, 4, 723}, {337, 13, 8, 548}};
    for (const Case& k : cases) {
        EXPECT_EQ(CDialogUnits::MulDiv(k.a, k.b, k.c), k.expected)
            << k.a << "*" << k.b << "/" << k.c;
    }
}

TEST(DialogUnits, BaseUnitsAreTheRoundedAverageOfTheLettersAndTheHeight) {
    // 312 / 52 = 6; 337 / 52 = 6.48; 338 / 52 = 6.5 rounds up; 363 / 52 = 6.98.
    EXPECT_EQ(CDialogUnits::BaseUnitsFromMetrics(312, 13), QSize(6, 13));
    EXPECT_EQ(CDialogUnits::BaseUnitsFromMetrics(337, 13), QSize(6, 13));
    EXPECT_EQ(CDialogUnits::BaseUnitsFromMetrics(338, 12), QSize(7, 12));
    EXPECT_EQ(CDialogUnits::BaseUnitsFromMetrics(363, 14), QSize(7, 14));
}

TEST(DialogUnits, TemplateFontsMapToLiberationSansAtElevenPixels) {
    for (const char* face : {"MS Sans Serif", "MS Shell Dlg"}) {
        const QFont font = CDialogUnits::DialogFont(QString::fromLatin1(face), 8);
        EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(font.pixelSize(), 11);
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }
}

TEST(DialogUnits, ControlsArePlacedByTheDialogFontsBaseUnits) {
    CDialog dialog(IDD_GROUP);
    ASSERT_TRUE(dialog.Create());
    const QFontMetrics metrics(dialog.font());
    const int width52 = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int bx = (width52 / 26 + 1) / 2;
    const int by = metrics.height();
    EXPECT_EQ(dialog.GetBaseUnits(), QSize(bx, by));
    auto px = [&](int x, int y, int cx, int cy) {
        return QRect(CDialogUnits::MulDiv(x, bx, 4), CDialogUnits::MulDiv(y, by, 8),
                     CDialogUnits::MulDiv(cx, bx, 4), CDialogUnits::MulDiv(cy, by, 8));
    };
    EXPECT_EQ(dialog.GetDlgItem(IDOK)->geometry(), px(89, 44, 50, 14));
    EXPECT_EQ(dialog.GetDlgItem(IDC_GROUP_NAME)->geometry(), px(44, 12, 150, 12));
    EXPECT_EQ(dialog.size(), px(0, 0, 200, 65).size());
}

}  // namespace
