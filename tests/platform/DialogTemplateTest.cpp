/*
 * Compares the loaded dialog templates with tables typed by hand, then checks the arithmetic that
 * turns their dialog units into pixels. CDialogTemplate::Load gives an optional, so tests settle
 * that it holds a template before they look at items, lists or styles. The CDialogUnits tests
 * start from plain numbers, go on to the font that stands in for the template's face, and end with
 * a created dialog whose controls must sit where the same formulas put them. A change to a
 * template has to be repeated in the tables here.
 */
#include <gtest/gtest.h>

#include "platform/Dialog.h"
#include "platform/DialogTemplate.h"
#include "platform/DialogUnits.h"
#include "platform/WinTypes.h"
#include "resources/Resource.h"

namespace {

// Rows typed from the dialogs' own tables: template, place in template order,
// id, class, text, position in dialog units. The Style page's rows are all
// checked, by a test of their own below.
struct Row {
    int templateId;
    // The place in the template identifies the control, because IDC_STATIC is shared by many
    // labels and group boxes and an id alone would be ambiguous.
    int index;
    int id;
    const char* cls;
    const char* text;
    // Left, top, width and height, not right and bottom. A combo box's height takes in its dropped
    // list, which is why it can be 175 where an edit box has 12.
    int x, y, cx, cy;
    bool hidden;
};

// A selection of rows per dialog, not whole tables, so the indexes have gaps. Some hidden controls
// share a place: IDC_SELECT and IDC_BROWSE both sit at 237, 104, so position does not tell them
// apart either.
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

// Carries no state of its own; it only gives the parameterised test its Row type.
class TemplateRows : public testing::TestWithParam<Row> {};

TEST_P(TemplateRows, MatchTheDialogTables) {
    const Row& row = GetParam();
    // The template is loaded afresh for each row, so one row's result cannot depend on another's.
    const std::optional<CDialogTemplate> t = CDialogTemplate::Load(row.templateId);
    ASSERT_TRUE(t);
    // The fatal check comes before the indexing below, so a template that has become too short
    // fails here instead of being read past its end.
    ASSERT_LT(row.index, t->m_items.size());
    const CDialogItemTemplate& item = t->m_items[row.index];
    EXPECT_EQ(item.m_nId, row.id);
    EXPECT_EQ(item.m_strClass, QString::fromLatin1(row.cls));
    EXPECT_EQ(item.m_strText, QString::fromLatin1(row.text));
    // QRect takes x, y, width and height in the order of the row, still in dialog units: the Add
    // Group edit box is compared as 44, 12, 150, 12.
    EXPECT_EQ(item.m_rect, QRect(row.x, row.y, row.cx, row.cy));
    EXPECT_EQ(item.m_bHidden, row.hidden);
}

// Each row becomes a test of its own, so one wrong row does not keep the others from being
// checked.
INSTANTIATE_TEST_SUITE_P(AllSix, TemplateRows, testing::ValuesIn(kRows));

// The Style page's table whole: a hundred and four rows, where a slip in any
// one of them would not show in the page's own tests, which build the page
// from this file. Template order is the tab order.
TEST(DialogTemplate, TheStyleTemplateHoldsEveryRowOfItsTable) {
    // There is no column for hidden, since the loop below expects every control of this page to be
    // visible. The order of the rows matters as much as their content: row i is compared with item
    // i.
    const struct {
        int id;
        const char* cls;
        const char* text;
        int x, y, cx, cy;
    } rows[] = {
        {IDC_STATIC, "BUTTON", "General", 3, 4, 470, 66},
        {IDC_STATIC, "STATIC", "Font:", 12, 16, 44, 12},
        {IDC_FONT_NAME, "COMBOBOX", "", 65, 16, 80, 99},
        {IDC_STATIC, "STATIC", "Size (pt):", 159, 16, 64, 12},
        {IDC_FONT_SIZE, "COMBOBOX", "", 228, 16, 40, 99},
        {IDC_STATIC, "STATIC", "Style:", 321, 16, 36, 12},
        {IDC_FONT_STYLE, "COMBOBOX", "", 387, 16, 80, 51},
        {IDC_STATIC, "STATIC", "Text alignment:", 321, 293, 51, 12},
        {IDC_TEXT_ALIGN, "COMBOBOX", "", 387, 293, 40, 99},
        {IDC_STATIC, "STATIC", "Full width:", 321, 33, 44, 12},
        {IDC_FULL_WIDTH, "COMBOBOX", "", 387, 33, 40, 99},
        {IDC_STATIC, "STATIC", "Icon offset:", 11, 50, 50, 12},
        {IDC_ICON_OFFSET, "EDIT", "", 65, 50, 40, 12},
        {IDC_ICON_OFFSET_SPIN, "msctls_updown32", "", 94, 49, 11, 14},
        {IDC_NO_WRAP, "BUTTON", "No wrap", 228, 50, 43, 10},
        {IDC_STATIC, "STATIC", "Dropdown:", 321, 50, 44, 12},
        {IDC_DROPDOWN_POSITION, "COMBOBOX", "", 387, 50, 80, 51},
        {IDC_STATIC, "STATIC", "Appearance:", 11, 33, 44, 12},
        {IDC_APPEARANCE, "COMBOBOX", "", 65, 33, 80, 99},
        {IDC_STATIC, "STATIC", "Spacing:", 158, 33, 56, 12},
        {IDC_SPACING, "EDIT", "", 228, 33, 40, 12},
        {IDC_SPACING_SPIN, "msctls_updown32", "", 264, 33, 11, 14},
        {IDC_STATIC, "BUTTON", "Mobile Menu", 6, 73, 470, 50},
        {IDC_STATIC, "STATIC", "Title:", 11, 85, 34, 12},
        {IDC_MOBILE_TITLE, "EDIT", "", 65, 85, 80, 12},
        {IDC_STATIC, "STATIC", "Icon position:", 159, 85, 54, 12},
        {IDC_MOBILE_ICON_POS, "COMBOBOX", "", 228, 85, 40, 99},
        {IDC_STATIC, "STATIC", "Breakpoint:", 11, 102, 44, 12},
        {IDC_BREAKPOINT, "EDIT", "", 65, 102, 40, 12},
        {IDC_STATIC, "STATIC", "Max-height:", 159, 102, 56, 12},
        {IDC_MAX_HEIGHT, "EDIT", "", 228, 102, 40, 12},
        {IDC_MAX_HEIGHT_SPIN, "msctls_updown32", "", 265, 102, 11, 14},
        {IDC_STATIC, "BUTTON", "Main Menu", 6, 126, 470, 100},
        {IDC_STATIC, "STATIC", "Background:", 12, 138, 51, 14},
        {IDC_BACKGROUND_COLOR, "BUTTON", "Background", 65, 138, 80, 14},
        {IDC_STATIC, "STATIC", "Background hover:", 159, 138, 61, 12},
        {IDC_BACKGROUND_HOVER_COLOR, "BUTTON", "Background Hover", 228, 138, 80, 14},
        {IDC_STATIC, "STATIC", "Background active:", 321, 138, 61, 12},
        {IDC_BACKGROUND_ACTIVE_COLOR, "BUTTON", "Background Active", 387, 137, 80, 14},
        {IDC_STATIC, "STATIC", "Text:", 12, 155, 51, 12},
        {IDC_TEXT_COLOR, "BUTTON", "Text", 65, 155, 80, 14},
        {IDC_STATIC, "STATIC", "Text hover:", 159, 155, 61, 12},
        {IDC_TEXT_HOVER_COLOR, "BUTTON", "Text Hover", 228, 155, 80, 14},
        {IDC_STATIC, "STATIC", "Text active:", 321, 155, 61, 12},
        {IDC_TEXT_ACTIVE_COLOR, "BUTTON", "Text Active", 387, 155, 80, 14},
        {IDC_STATIC, "STATIC", "Border:", 12, 172, 51, 12},
        {IDC_BORDER_COLOR, "BUTTON", "Border", 65, 172, 80, 14},
        {IDC_STATIC, "STATIC", "Border hover:", 159, 172, 61, 12},
        {IDC_BORDER_HOVER_COLOR, "BUTTON", "Border", 228, 172, 80, 14},
        {IDC_STATIC, "STATIC", "Border active:", 321, 172, 61, 12},
        {IDC_BORDER_ACTIVE_COLOR, "BUTTON", "Border Active", 387, 172, 80, 14},
        {IDC_STATIC, "STATIC", "Padding left:", 12, 189, 44, 12},
        {IDC_PADDING_LEFT, "EDIT", "", 65, 189, 40, 12},
        {IDC_PADDING_LEFT_SPIN, "msctls_updown32", "", 114, 191, 11, 14},
        {IDC_STATIC, "STATIC", "Padding right:", 159, 189, 64, 12},
        {IDC_PADDING_RIGHT, "EDIT", "", 228, 189, 40, 12},
        {IDC_PADDING_RIGHT_SPIN, "msctls_updown32", "", 262, 191, 11, 14},
        {IDC_STATIC, "STATIC", "Arrow offset:", 321, 189, 44, 12},
        {IDC_ARROW_OFFSET, "EDIT", "", 387, 189, 40, 12},
        {IDC_ARROW_OFFSET_SPIN, "msctls_updown32", "", 435, 189, 11, 14},
        {IDC_STATIC, "STATIC", "Padding top:", 12, 206, 44, 12},
        {IDC_PADDING_TOP, "EDIT", "", 65, 206, 40, 12},
        {IDC_PADDING_TOP_SPIN, "msctls_updown32", "", 114, 208, 11, 14},
        {IDC_STATIC, "STATIC", "Padding bottom:", 159, 206, 64, 12},
        {IDC_PADDING_BOTTOM, "EDIT", "", 228, 206, 40, 12},
        {IDC_PADDING_BOTTOM_SPIN, "msctls_updown32", "", 262, 207, 11, 14},
        {IDC_STATIC, "STATIC", "Border radius:", 321, 206, 50, 12},
        {IDC_BORDER_RADIUS, "EDIT", "", 387, 206, 40, 12},
        {IDC_BORDER_RADIUS_SPIN, "msctls_updown32", "", 435, 206, 11, 14},
        {IDC_STATIC, "BUTTON", "Drop Down Menu", 6, 230, 470, 101},
        {IDC_STATIC, "STATIC", "Background:", 12, 242, 51, 12},
        {IDC_DROPDOWN_BACKGROUND_COLOR, "BUTTON", "Background", 65, 241, 80, 14},
        {IDC_STATIC, "STATIC", "Text:", 12, 259, 51, 12},
        {IDC_DROPDOWN_TEXT_COLOR, "BUTTON", "Text", 65, 258, 80, 14},
        {IDC_STATIC, "STATIC", "Border:", 321, 241, 51, 12},
        {IDC_DROPDOWN_BORDER_COLOR, "BUTTON", "Border", 387, 241, 80, 14},
        {IDC_STATIC, "STATIC", "Background hover:", 159, 242, 61, 12},
        {IDC_DROPDOWN_BACKGROUND_HOVER_COLOR, "BUTTON", "Background Hover", 228, 241, 80, 14},
        {IDC_STATIC, "STATIC", "Text hover:", 159, 259, 61, 12},
        {IDC_DROPDOWN_TEXT_HOVER_COLOR, "BUTTON", "Text Hover", 228, 258, 80, 14},
        {IDC_STATIC, "STATIC", "Drop shadow:", 321, 259, 51, 12},
        {IDC_DROPDOWN_SHADOW_COLOR, "BUTTON", "Background", 387, 258, 80, 14},
        {IDC_STATIC, "STATIC", "Header:", 12, 276, 51, 12},
        {IDC_HEADER_COLOR, "BUTTON", "Header", 65, 274, 80, 14},
        {IDC_STATIC, "STATIC", "Header size (pt):", 159, 276, 64, 12},
        {IDC_HEADER_SIZE, "COMBOBOX", "", 228, 276, 40, 99},
        {IDC_STATIC, "STATIC", "Margin:", 321, 276, 56, 12},
        {IDC_DROPDOWN_MARGIN, "EDIT", "", 387, 276, 40, 12},
        {IDC_DROPDOWN_MARGIN_SPIN, "msctls_updown32", "", 427, 274, 11, 14},
        {IDC_STATIC, "STATIC", "Padding left:", 12, 293, 44, 12},
        {IDC_DROPDOWN_PADDING_LEFT, "EDIT", "", 65, 293, 40, 12},
        {IDC_DROPDOWN_PADDING_LEFT_SPIN, "msctls_updown32", "", 113, 293, 11, 14},
        {IDC_STATIC, "STATIC", "Padding right:", 159, 293, 64, 12},
        {IDC_DROPDOWN_PADDING_RIGHT, "EDIT", "", 228, 293, 40, 12},
        {IDC_DROPDOWN_PADDING_RIGHT_SPIN, "msctls_updown32", "", 262, 293, 11, 14},
        {IDC_STATIC, "STATIC", "Padding top:", 12, 310, 44, 12},
        {IDC_DROPDOWN_PADDING_TOP, "EDIT", "", 65, 310, 40, 12},
        {IDC_DROPDOWN_PADDING_TOP_SPIN, "msctls_updown32", "", 113, 310, 11, 14},
        {IDC_STATIC, "STATIC", "Padding bottom:", 159, 310, 64, 12},
        {IDC_DROPDOWN_PADDING_BOTTOM, "EDIT", "", 228, 310, 40, 12},
        {IDC_DROPDOWN_PADDING_BOTTOM_SPIN, "msctls_updown32", "", 262, 309, 11, 14},
        {IDC_STATIC, "STATIC", "Border radius:", 321, 310, 50, 12},
        {IDC_DROPDOWN_BORDER_RADIUS, "EDIT", "", 387, 310, 40, 12},
        {IDC_DROPDOWN_BORDER_RADIUS_SPIN, "msctls_updown32", "", 431, 310, 11, 14},
    };
    const std::optional<CDialogTemplate> t = CDialogTemplate::Load(IDD_STYLE_PAGE);
    ASSERT_TRUE(t);
    // Equal counts are required before the loop, which indexes both lists with the same i. It also
    // catches a control added at the end of the template, which comparing row by row would miss.
    // The cast keeps both sides signed.
    ASSERT_EQ(t->m_items.size(), qsizetype(std::size(rows)));
    for (qsizetype i = 0; i < t->m_items.size(); ++i) {
        const CDialogItemTemplate& item = t->m_items[i];
        const auto& row = rows[i];
        // Many rows share the id IDC_STATIC and some share their text as well, such as the two
        // "Background:" labels, so the row number is what pins down a failure.
        SCOPED_TRACE(testing::Message() << "row " << i << " id " << row.id << " " << row.text);
        EXPECT_EQ(item.m_nId, row.id);
        EXPECT_EQ(item.m_strClass, QString::fromLatin1(row.cls));
        EXPECT_EQ(item.m_strText, QString::fromLatin1(row.text));
        EXPECT_EQ(item.m_rect, QRect(row.x, row.y, row.cx, row.cy));
        EXPECT_FALSE(item.m_bHidden);
    }
}

struct Header {
    int id;
    const char* caption;
    const char* face;
    // Width and height are in dialog units; controls is the number of items, labels and group
    // boxes included.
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
        // Names the dialog in every failure of this pass, as the checks below do not mention the
        // id themselves.
        SCOPED_TRACE(h.id);
        const std::optional<CDialogTemplate> t = CDialogTemplate::Load(h.id);
        ASSERT_TRUE(t);
        EXPECT_EQ(t->m_nId, h.id);  // the number its file holds
        EXPECT_EQ(t->m_strCaption, QString::fromLatin1(h.caption));
        EXPECT_EQ(t->m_strFontFace, QString::fromLatin1(h.face));
        // All six dialogs use 8 points, so the size is fixed here and has no column in the table.
        EXPECT_EQ(t->m_nPointSize, 8);
        EXPECT_EQ(t->m_size, QSize(h.width, h.height));
        EXPECT_EQ(t->m_items.size(), h.controls);
    }
    // Loading without a check is acceptable here because the loop above has already loaded both
    // templates, and its fatal check would have ended the test. One dialog with the style and one
    // without show that HasStyle can give both answers.
    EXPECT_TRUE(CDialogTemplate::Load(IDD_SELECT_PAGE)->HasStyle(QStringLiteral("WS_THICKFRAME")));
    EXPECT_FALSE(CDialogTemplate::Load(IDD_LINK)->HasStyle(QStringLiteral("WS_THICKFRAME")));
    // An id that has no template gives an empty optional.
    EXPECT_FALSE(CDialogTemplate::Load(4711));
}

TEST(DialogTemplate, FixedListsAndStyles) {
    const CDialogTemplate link = *CDialogTemplate::Load(IDD_LINK);
    // Texts are compared exactly and in order, since a list index stands for its entry. The blank
    // after "Previous Page" is part of the expected text and must not be trimmed.
    EXPECT_EQ(
        link.Find(IDC_SMART_LINK)->m_items,
        (QStringList{"Parent Page", "Child Page", "Next Page", "Previous Page ", "Back",
                     "Close the current browser window", "Print the current page", "Reload Page"}));
    EXPECT_EQ(link.Find(IDC_TARGET_KIND)->m_items,
              (QStringList{"Open in the same browser window", "Open in a new browser window",
                           "Open in another window or frame"}));
    EXPECT_EQ(link.Find(IDC_TARGET)->m_items, (QStringList{"_blank", "_self", "_parent", "_top"}));
    // Styles are looked up by their names as text, for a control in the same way as for a whole
    // dialog.
    EXPECT_TRUE(link.Find(IDC_BOOKMARK)->HasStyle(QStringLiteral("CBS_SORT")));
    EXPECT_TRUE(link.Find(IDC_URL)->HasStyle(QStringLiteral("CBS_DROPDOWN")));
    EXPECT_TRUE(link.Find(IDOK)->HasStyle(QStringLiteral("BS_DEFPUSHBUTTON")));

    const CDialogTemplate button = *CDialogTemplate::Load(IDD_BUTTON_PROPERTIES);
    EXPECT_EQ(button.Find(IDC_MENU_LAYOUT)->m_items,
              (QStringList{"columns only", "rows only", "2 columns", "3 columns", "4 columns"}));

    const CDialogTemplate style = *CDialogTemplate::Load(IDD_STYLE_PAGE);
    // The order fixes what a stored index means: 0 is Normal and 3 is Bold Italic.
    EXPECT_EQ(style.Find(IDC_FONT_STYLE)->m_items,
              (QStringList{"Normal", "Italic", "Bold", "Bold Italic"}));
    EXPECT_EQ(style.Find(IDC_APPEARANCE)->m_items,
              (QStringList{"default", "pills", "pills justified", "pills stacked", "tabs",
                           "tabs justified"}));
    EXPECT_EQ(style.Find(IDC_DROPDOWN_POSITION)->m_items,
              (QStringList{"Relative to container", "Relative to button"}));
    EXPECT_EQ(style.Find(IDC_TEXT_ALIGN)->m_items, (QStringList{"left", "center", "right"}));
    EXPECT_EQ(style.Find(IDC_FULL_WIDTH)->m_items, (QStringList{"false", "true"}));
    EXPECT_EQ(style.Find(IDC_MOBILE_ICON_POS)->m_items, (QStringList{"left", "right"}));
    // This list is fetched from the template by name, not through a control. Its steps widen after
    // 16, so an entry cannot be worked out from its index.
    EXPECT_EQ(style.List(QStringLiteral("sizes")),
              (QStringList{"6",  "7",  "8",  "9",  "10", "11", "12", "13", "14",
                           "15", "16", "18", "20", "22", "24", "26", "28", "32",
                           "36", "40", "48", "56", "64", "72", "80", "96"}));
    EXPECT_TRUE(style.Find(IDC_FONT_NAME)->HasStyle(QStringLiteral("CBS_SORT")));
    EXPECT_TRUE(
        style.Find(IDC_DROPDOWN_BORDER_RADIUS_SPIN)->HasStyle(QStringLiteral("UDS_ALIGNRIGHT")));
}

TEST(DialogTemplate, RefusesTextWithoutSizeOrRects) {
    QString error;
    // The text is valid JSON with a caption but no size, so it is refused for its content and the
    // reason is put into error.
    EXPECT_FALSE(CDialogTemplate::Parse("{\"caption\": \"x\"}", &error));
    EXPECT_FALSE(error.isEmpty());
    // The size is given, but the rect has three numbers where four are needed; one bad control is
    // enough to refuse the whole template. The error argument may be left out, as here.
    EXPECT_FALSE(CDialogTemplate::Parse(
        "{\"size\": [10, 10], \"controls\": [{\"class\": \"EDIT\", \"rect\": [1, 2, 3]}]}"));
    EXPECT_FALSE(CDialogTemplate::Parse("not json"));
}

TEST(DialogUnits, MulDivRoundsHalvesAwayFromZero) {
    struct Case {
        int a, b, c, expected;
    };
    // Halves move away from zero on both sides: 5*6/4 is 7.5 and gives 8, while -3*6/4 is -4.5 and
    // gives -5. Others go to the nearest: 337*13/8 is 547.625 and gives 548. A divisor of zero
    // gives -1 instead of a crash.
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
    // The letter widths add up to 337 here, one pixel short of the next base unit; 338 below tips
    // it over to 7. The second argument, the height, is passed through unchanged.
    EXPECT_EQ(CDialogUnits::BaseUnitsFromMetrics(337, 13), QSize(6, 13));
    EXPECT_EQ(CDialogUnits::BaseUnitsFromMetrics(338, 12), QSize(7, 12));
    EXPECT_EQ(CDialogUnits::BaseUnitsFromMetrics(363, 14), QSize(7, 14));
}

TEST(DialogUnits, TemplateFontsMapToLiberationSansAtElevenPixels) {
    for (const char* face : {"MS Sans Serif", "MS Shell Dlg"}) {
        // Eight points at 96 dots per inch are 8*96/72 = 10.67 pixels, which rounds to 11. Both
        // faces must lead to the same font.
        const QFont font = CDialogUnits::DialogFont(QString::fromLatin1(face), 8);
        EXPECT_EQ(font.family(), QStringLiteral("Liberation Sans"));
        EXPECT_EQ(font.pixelSize(), 11);
        // QFont only repeats the family that was asked for, while QFontInfo tells which one was
        // matched, so this check needs the font to be present on the machine.
        EXPECT_EQ(QFontInfo(font).family(), QStringLiteral("Liberation Sans"));
    }
}

TEST(DialogUnits, ControlsArePlacedByTheDialogFontsBaseUnits) {
    CDialog dialog(IDD_GROUP);
    // Create builds the controls without starting a modal loop, so their geometry can be read
    // directly and no script is needed.
    ASSERT_TRUE(dialog.Create());
    // Expected values are derived from the dialog's own font instead of fixed pixels, so they
    // follow whatever metrics the machine's font engine gives.
    const QFontMetrics metrics(dialog.font());
    const int width52 = metrics.horizontalAdvance(
        QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    // Integer steps for a rounded average over 52 letters. A width of 337 gives 337/26 = 12, plus
    // 1 is 13, halved is 6; 338 gives 13, then 14, then 7.
    const int bx = (width52 / 26 + 1) / 2;
    const int by = metrics.height();
    EXPECT_EQ(dialog.GetBaseUnits(), QSize(bx, by));
    // Horizontal values are quarters of the base width and vertical ones eighths of the base
    // height, each rounded on its own. With base units of 6 by 13, the OK button at 89, 44, 50, 14
    // lands at 134, 72 with a size of 75 by 23.
    auto px = [&](int x, int y, int cx, int cy) {
        return QRect(CDialogUnits::MulDiv(x, bx, 4), CDialogUnits::MulDiv(y, by, 8),
                     CDialogUnits::MulDiv(cx, bx, 4), CDialogUnits::MulDiv(cy, by, 8));
    };
    EXPECT_EQ(dialog.GetDlgItem(IDOK)->geometry(), px(89, 44, 50, 14));
    EXPECT_EQ(dialog.GetDlgItem(IDC_GROUP_NAME)->geometry(), px(44, 12, 150, 12));
    // The dialog's own size follows the same rule: at 6 by 13, 200 by 65 units become 300 by 106
    // pixels.
    EXPECT_EQ(dialog.size(), px(0, 0, 200, 65).size());
}

}  // namespace
