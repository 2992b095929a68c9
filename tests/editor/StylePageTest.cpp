/*
 * These tests drive the style page inside its property sheet and check what the controls show,
 * what the user's input does to them, and what the page's fields hold afterwards. Apart from one
 * test that reads the dialog template alone, they build a CStyleSheetFixture, set page fields
 * first where a case needs it, and hand a list of steps to its modal run. The first step works on
 * the sheet, and later ones answer message boxes that it raises. A step has to show the style page
 * before it looks up a control, because the controls are created on showing, and it ends by
 * clicking OK or closing the dialog. Values to be checked after the run are captured by reference
 * or read back from the page, which outlives the dialog.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <climits>
#include <cstdlib>

#include "controls/ColorPalettePopup.h"
#include "controls/ColorPicker.h"
#include "platform/DataExchange.h"
#include "platform/DialogTemplate.h"
#include "platform/SpinButtonCtrl.h"
#include "platform/TemplateControls.h"
#include "tests/controls/ColorPickerTestSupport.h"
#include "tests/editor/StylePageTestSupport.h"
#include "tests/platform/DialogTestSupport.h"

namespace {

// Every control of the page that takes the focus, in tab order.
const int kTabOrder[] = {IDC_FONT_NAME,
                         IDC_FONT_SIZE,
                         IDC_FONT_STYLE,
                         IDC_TEXT_ALIGN,
                         IDC_FULL_WIDTH,
                         IDC_ICON_OFFSET,
                         IDC_NO_WRAP,
                         IDC_DROPDOWN_POSITION,
                         IDC_APPEARANCE,
                         IDC_SPACING,
                         IDC_MOBILE_TITLE,
                         IDC_MOBILE_ICON_POS,
                         IDC_BREAKPOINT,
                         IDC_MAX_HEIGHT,
                         IDC_BACKGROUND_COLOR,
                         IDC_BACKGROUND_HOVER_COLOR,
                         IDC_BACKGROUND_ACTIVE_COLOR,
                         IDC_TEXT_COLOR,
                         IDC_TEXT_HOVER_COLOR,
                         IDC_TEXT_ACTIVE_COLOR,
                         IDC_BORDER_COLOR,
                         IDC_BORDER_HOVER_COLOR,
                         IDC_BORDER_ACTIVE_COLOR,
                         IDC_PADDING_LEFT,
                         IDC_PADDING_RIGHT,
                         IDC_ARROW_OFFSET,
                         IDC_PADDING_TOP,
                         IDC_PADDING_BOTTOM,
                         IDC_BORDER_RADIUS,
                         IDC_DROPDOWN_BACKGROUND_COLOR,
                         IDC_DROPDOWN_TEXT_COLOR,
                         IDC_DROPDOWN_BORDER_COLOR,
                         IDC_DROPDOWN_BACKGROUND_HOVER_COLOR,
                         IDC_DROPDOWN_TEXT_HOVER_COLOR,
                         IDC_DROPDOWN_SHADOW_COLOR,
                         IDC_HEADER_COLOR,
                         IDC_HEADER_SIZE,
                         IDC_DROPDOWN_MARGIN,
                         IDC_DROPDOWN_PADDING_LEFT,
                         IDC_DROPDOWN_PADDING_RIGHT,
                         IDC_DROPDOWN_PADDING_TOP,
                         IDC_DROPDOWN_PADDING_BOTTOM,
                         IDC_DROPDOWN_BORDER_RADIUS};

// The list takes in the pickers that must not offer a transparent entry as well as those that
// must, so the test over it catches an entry too many as well as one missing.
const int kPickers[] = {IDC_BACKGROUND_COLOR,
                        IDC_BACKGROUND_HOVER_COLOR,
                        IDC_BACKGROUND_ACTIVE_COLOR,
                        IDC_TEXT_COLOR,
                        IDC_TEXT_HOVER_COLOR,
                        IDC_TEXT_ACTIVE_COLOR,
                        IDC_BORDER_COLOR,
                        IDC_BORDER_HOVER_COLOR,
                        IDC_BORDER_ACTIVE_COLOR,
                        IDC_DROPDOWN_BACKGROUND_COLOR,
                        IDC_DROPDOWN_TEXT_COLOR,
                        IDC_DROPDOWN_BORDER_COLOR,
                        IDC_DROPDOWN_BACKGROUND_HOVER_COLOR,
                        IDC_DROPDOWN_TEXT_HOVER_COLOR,
                        IDC_DROPDOWN_SHADOW_COLOR,
                        IDC_HEADER_COLOR};

// Callers use the result without a null check, so the id has to name a combo box and the page has
// to have been shown already.
QComboBox* Combo(CStylePage& page, int id) {
    return page.GetDlgItem<QComboBox>(id);
}

// Going through the real button runs the page's data exchange and its checks, which closing the
// dialog with done() does not. When an entry is refused, the sheet stays open and the caller's
// step carries on after the click.
void ClickOK(CPropertySheet& sheet) {
    sheet.GetButton(IDOK)->click();
}

// The page is built from its template file, loaded as the page loads it: each
// control of the file stands where the file puts it, with the file's text and
// entries, in the file's order. Only what the page does to the template's
// rows on its own is written out here; the file's rows themselves are held
// to the page's table in DialogTemplateTest.
TEST(StylePage, ShowsEveryControlOfItsTemplateFileInItsPlace) {
    // The expected values come from a load of their own, so the page's widgets are compared with
    // the file and not with numbers copied into the test.
    const std::optional<CDialogTemplate> t = CDialogTemplate::Load(IDD_STYLE_PAGE);
    ASSERT_TRUE(t);
    // With an empty template the size check and the loop below would pass without having compared
    // anything.
    ASSERT_FALSE(t->m_items.isEmpty());
    CStyleSheetFixture f;
    f.Run({[&](QDialog& dlg) {
        f.ShowStylePage();
        CStylePage& page = f.page;
        // Collects the texts in list order, so that comparing the result with a string list checks
        // the order and the number of entries as well as their wording.
        const auto entries = [](const QComboBox* combo) {
            QStringList items;
            for (int i = 0; i < combo->count(); ++i) {
                items << combo->itemText(i);
            }
            return items;
        };
        // The style page is the sheet's second tab, index 1, and its tab takes the template's
        // caption.
        EXPECT_EQ(f.sheet.findChild<QTabWidget*>()->tabText(1), t->m_strCaption);
        // The loop pairs widget i with template row i, so the page has to keep one widget for each
        // row, in row order. A different count stops here, before an index could run past either
        // list.
        const QList<QWidget*>& controls = page.GetControls();
        ASSERT_EQ(controls.size(), t->m_items.size());
        for (qsizetype i = 0; i < controls.size(); ++i) {
            const CDialogItemTemplate& item = t->m_items[i];
            QWidget* control = controls[i];
            SCOPED_TRACE(testing::Message() << "row " << i << " id " << item.m_nId << " "
                                            << item.m_strText.toStdString());
            EXPECT_EQ(GetDlgCtrlID(control), item.m_nId);
            // Template rectangles are in dialog units. The page maps them to pixels with its own
            // font, so the wanted rectangle has to come from the same page as the geometry it is
            // compared with.
            const QRect want = page.MapDialogRect(item.m_rect);
            const QRect got = control->geometry();
            // Spin buttons are handled first and leave the loop early, because they do not stand
            // where their own row says and would fail the position check below.
            if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(control)) {
                // Set at the right end of the box made just before it, which
                // gives up that width.
                ASSERT_GT(i, 0);
                // This is the box's full rectangle from the template, while the geometry of the
                // box's widget has already been narrowed by the spin button's width.
                const QRect box = page.MapDialogRect(t->m_items[i - 1].m_rect);
                EXPECT_EQ(static_cast<QWidget*>(spin->GetBuddy()), controls[i - 1]);
                EXPECT_EQ(got.right(), box.right());
                EXPECT_EQ(got.top(), box.top());
                // QRect::right() is the last column inside the rectangle, hence the + 1. If a box
                // maps to columns 10 to 49 and its spin button is 12 wide, the button takes 38 to
                // 49 and the box ends at 37, so 37 + 1 meets 38 with neither gap nor overlap.
                EXPECT_EQ(controls[i - 1]->geometry().right() + 1, got.left());
                continue;
            }
            EXPECT_EQ(got.topLeft(), want.topLeft());
            // Looks one row ahead: a box followed by a spin button is narrower than its template
            // row, so the size check further down has to pass it over. Its right edge is checked
            // in the next round, against the spin button. The bound is tested first because the
            // last row has no successor.
            const bool buddied =
                i + 1 < controls.size() && dynamic_cast<CSpinButtonCtrl*>(controls[i + 1]);
            if (auto* picker = dynamic_cast<CColorPicker*>(control)) {
                // The button's width, the picker's own height.
                EXPECT_EQ(got.width(), want.width());
                EXPECT_EQ(got.height(), picker->minimumSizeHint().height());
            } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
                // The template's height is the dropped-down list's.
                EXPECT_EQ(got.width(), want.width());
                EXPECT_FALSE(combo->isEditable());
                // A row without entries of its own is not compared here. The two size lists are
                // held to the template's named list after the loop.
                if (!item.m_items.isEmpty()) {
                    EXPECT_EQ(entries(combo), item.m_items);
                }
            } else if (item.m_strClass == u"STATIC") {
                // A label may run on to the right in the stand-in face.
                EXPECT_GE(got.width(), want.width());
                EXPECT_EQ(got.height(), want.height());
            } else if (!buddied) {
                EXPECT_EQ(got.size(), want.size());
            }
            // The text of an edit box or a list is the page's data and not the template's, so only
            // labels, groups and buttons are compared with the file.
            if (item.m_strClass == u"STATIC" || item.m_strClass == u"BUTTON") {
                EXPECT_EQ(GetWindowText(control), item.m_strText);
            }
            // The template's push buttons are the colour pickers, its first
            // list the fonts.
            EXPECT_EQ(dynamic_cast<CColorPicker*>(control) != nullptr,
                      item.HasStyle(QStringLiteral("BS_PUSHBUTTON")));
        }
        EXPECT_NE(page.GetDlgItem<CFontComboBox>(IDC_FONT_NAME), nullptr);
        for (int id : {IDC_FONT_SIZE, IDC_HEADER_SIZE}) {
            EXPECT_EQ(entries(Combo(page, id)), t->List(QStringLiteral("sizes"))) << id;
        }
        dlg.done(IDCANCEL);
    }});
}

// What the template file itself must keep, whatever its numbers: each label
// stands on the row of the control it names, left of it; every control lies
// inside one group on the page, and none covers another. A list covers one
// line until it drops down; a spin button is set over its box when the page
// is made, so it is left out.
TEST(StylePage, TheTemplateSetsEachLabelBesideItsControlInsideOneGroup) {
    const std::optional<CDialogTemplate> t = CDialogTemplate::Load(IDD_STYLE_PAGE);
    ASSERT_TRUE(t);
    const auto isGroup = [](const CDialogItemTemplate& item) {
        return item.HasStyle(QStringLiteral("BS_GROUPBOX"));
    };
    // A combo box row gives the height of the dropped-down list, which would reach over the rows
    // beneath it. A list at y 20 with height 80 would span 20 to 99; cut to 12 units it spans 20
    // to 31, the closed line.
    const auto shown = [](const CDialogItemTemplate& item) {
        QRect r = item.m_rect;
        if (item.m_strClass == u"COMBOBOX") {
            r.setHeight(12);
        }
        return r;
    };
    // The page size and the rows are all in dialog units, so they can be compared directly,
    // without creating a page or mapping anything to pixels.
    const QRect page(QPoint(0, 0), t->m_size);
    QList<QRect> placed;
    for (qsizetype i = 0; i < t->m_items.size(); ++i) {
        const CDialogItemTemplate& item = t->m_items[i];
        SCOPED_TRACE(testing::Message()
                     << "row " << i << " id " << item.m_nId << " " << item.m_strText.toStdString());
        const QRect r = shown(item);
        // Groups and spin buttons are held to the page's bounds too, which is why this check
        // stands before the skip.
        EXPECT_TRUE(page.contains(r));
        if (isGroup(item) || item.m_strClass == u"msctls_updown32") {
            continue;
        }
        // The count has to be exactly one. Zero means that the control lies outside the groups or
        // sticks out of one, and two means that groups overlap or are nested around it. Each
        // comparison adds 0 or 1.
        int groups = 0;
        for (const CDialogItemTemplate& other : t->m_items) {
            groups += isGroup(other) && other.m_rect.contains(r);
        }
        EXPECT_EQ(groups, 1);
        // Comparing with the earlier controls is enough: a later one is compared with this one
        // when its turn comes, so each pair is tested once. The rectangle is added after the loop,
        // as it would otherwise intersect itself.
        for (const QRect& other : placed) {
            EXPECT_FALSE(other.intersects(r))
                << "covers the control at " << other.x() << "," << other.y();
        }
        placed << r;
        if (item.m_strClass == u"STATIC") {
            // A label names the row that follows it, so it can't be the last row. This check also
            // guards the index on the next line.
            ASSERT_LT(i + 1, t->m_items.size());
            const CDialogItemTemplate& named = t->m_items[i + 1];
            // A label followed by another row with the shared static id would name no control that
            // the page can look up.
            EXPECT_NE(named.m_nId, IDC_STATIC);
            EXPECT_LT(r.right(), named.m_rect.left());
            // Tops may differ by up to 2 dialog units, which leaves room for centring a label on a
            // taller box: a label at 22 beside a box at 20 passes, one at 23 does not.
            EXPECT_LE(std::abs(named.m_rect.top() - r.top()), 2);
        }
    }
}

TEST(StylePage, EachSpinButtonStepsTheBoxMadeBeforeItUpToItsLimit) {
    CStyleSheetFixture f;
    f.Run({[&](QDialog& dlg) {
        f.ShowStylePage();
        CStylePage& page = f.page;
        // The table has to list all of the page's spin buttons. The count below compares it with
        // the controls really created, so one added to the page without a row here fails the test.
        const struct {
            int spin, edit, upper;
        } spins[] = {
            {IDC_ICON_OFFSET_SPIN, IDC_ICON_OFFSET, 99},
            {IDC_SPACING_SPIN, IDC_SPACING, 99},
            {IDC_MAX_HEIGHT_SPIN, IDC_MAX_HEIGHT, 9999},
            {IDC_PADDING_LEFT_SPIN, IDC_PADDING_LEFT, 99},
            {IDC_PADDING_RIGHT_SPIN, IDC_PADDING_RIGHT, 99},
            {IDC_ARROW_OFFSET_SPIN, IDC_ARROW_OFFSET, 99},
            {IDC_PADDING_TOP_SPIN, IDC_PADDING_TOP, 99},
            {IDC_PADDING_BOTTOM_SPIN, IDC_PADDING_BOTTOM, 99},
            {IDC_BORDER_RADIUS_SPIN, IDC_BORDER_RADIUS, 99},
            {IDC_DROPDOWN_MARGIN_SPIN, IDC_DROPDOWN_MARGIN, 250},
            {IDC_DROPDOWN_PADDING_LEFT_SPIN, IDC_DROPDOWN_PADDING_LEFT, 99},
            {IDC_DROPDOWN_PADDING_RIGHT_SPIN, IDC_DROPDOWN_PADDING_RIGHT, 99},
            {IDC_DROPDOWN_PADDING_TOP_SPIN, IDC_DROPDOWN_PADDING_TOP, 99},
            {IDC_DROPDOWN_PADDING_BOTTOM_SPIN, IDC_DROPDOWN_PADDING_BOTTOM, 99},
            {IDC_DROPDOWN_BORDER_RADIUS_SPIN, IDC_DROPDOWN_BORDER_RADIUS, 99},
        };
        int spinCount = 0;
        for (QWidget* control : page.GetControls()) {
            spinCount += dynamic_cast<CSpinButtonCtrl*>(control) != nullptr;
        }
        EXPECT_EQ(spinCount, qsizetype(std::size(spins)));
        for (const auto& s : spins) {
            auto* spin = page.GetDlgItem<CSpinButtonCtrl>(s.spin);
            // The checks below dereference the pointer, so a missing control or one of another
            // type stops the step here.
            ASSERT_NE(spin, nullptr) << s.spin;
            // The buddy is the box that the arrows write to. Comparing pointers makes sure that it
            // is the very box of the table's row and not a neighbour with the same range.
            EXPECT_EQ(static_cast<QWidget*>(spin->GetBuddy()), page.GetDlgItem(s.edit)) << s.spin;
            EXPECT_EQ(spin->GetLower(), 0) << s.spin;
            // The range binds the arrows and not the typed text, which may lie outside it, as
            // AnyIntegerIsAcceptedWhileTheArrowsStayInTheirRange shows.
            EXPECT_EQ(spin->GetUpper(), s.upper) << s.spin;
        }
        EXPECT_NE(page.GetDlgItem<QCheckBox>(IDC_NO_WRAP), nullptr);
        dlg.done(IDCANCEL);
    }});
}

// Each index field with values inside and outside its list: what the list
// shows, and what OK stores.
TEST(StylePage, StoredIndexesOutsideTheirListsShowNothingAndOKStoresMinusOne) {
    // The pointer to member lets one loop set and read a different field for each case. In shown
    // and afterOK, -1 means that nothing is selected.
    struct Case {
        int CStylePage::*field;
        int id;
        int stored;
        int shown;
        int afterOK;
    };
    // Several rows sit on either side of a list's end. Appearance 5 is the last entry, so it is
    // selected and comes back as 5; 6 selects nothing, the list reports -1, and OK writes that -1
    // over the stored 6. The negative values must not be taken for an entry either.
    const Case cases[] = {
        {&CStylePage::m_nAppearance, IDC_APPEARANCE, 9, -1, -1},
        {&CStylePage::m_nAppearance, IDC_APPEARANCE, 6, -1, -1},
        {&CStylePage::m_nAppearance, IDC_APPEARANCE, 5, 5, 5},
        {&CStylePage::m_nAppearance, IDC_APPEARANCE, -1, -1, -1},
        {&CStylePage::m_nFontStyle, IDC_FONT_STYLE, 4, -1, -1},
        {&CStylePage::m_nFontStyle, IDC_FONT_STYLE, 3, 3, 3},
        {&CStylePage::m_nTextAlign, IDC_TEXT_ALIGN, 3, -1, -1},
        {&CStylePage::m_nTextAlign, IDC_TEXT_ALIGN, 2, 2, 2},
        {&CStylePage::m_nFullWidth, IDC_FULL_WIDTH, 2, -1, -1},
        {&CStylePage::m_nFullWidth, IDC_FULL_WIDTH, 0, 0, 0},
        {&CStylePage::m_nMobileIconPos, IDC_MOBILE_ICON_POS, 2, -1, -1},
        {&CStylePage::m_nMobileIconPos, IDC_MOBILE_ICON_POS, INT_MIN, -1, -1},
        {&CStylePage::m_nDropdownPosition, IDC_DROPDOWN_POSITION, 2, -1, -1},
        {&CStylePage::m_nDropdownPosition, IDC_DROPDOWN_POSITION, 1, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "list " << c.id << " stored " << c.stored);
        CStyleSheetFixture f;
        // The field has to be set before the run, because the list takes its selection from it
        // when the page is shown.
        f.page.*c.field = c.stored;
        // A combo box does not report an index below -1, so a start value of -2 fails the
        // comparison if the step did not get as far as reading the list.
        int shown = -2;
        const int result = f.Run({[&](QDialog&) {
            f.ShowStylePage();
            shown = Combo(f.page, c.id)->currentIndex();
            ClickOK(f.sheet);
        }});
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(f.page.*c.field, c.afterOK);
    }
}

// Sizes are kept by value and not by index, so here a number without an entry has to survive OK. A
// stored 17 lies between the ends of the list but is no entry: the list shows an empty text, and
// the field must still be 17 afterwards. 5 and 97 lie just outside the ends, 6 and 96.
TEST(StylePage, SizesOutsideTheSizeListShowNothingAndStayAfterOK) {
    const struct {
        int fontSize, headerSize;
        const char* shownFont;
        const char* shownHeader;
    } cases[] = {
        {10, 12, "10", "12"}, {17, 12, "", "12"}, {6, 96, "6", "96"},
        {0, 97, "", ""},      {-4, 1000, "", ""}, {96, 5, "96", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fontSize << "|" << c.headerSize);
        CStyleSheetFixture f;
        f.page.m_nFontSize = c.fontSize;
        f.page.m_nHeaderSize = c.headerSize;
        // The question mark can't be mistaken for the empty text that some cases expect, so a step
        // that never read the lists shows up.
        QString font = "?", header = "?";
        f.Run({[&](QDialog&) {
            f.ShowStylePage();
            font = Combo(f.page, IDC_FONT_SIZE)->currentText();
            header = Combo(f.page, IDC_HEADER_SIZE)->currentText();
            ClickOK(f.sheet);
        }});
        EXPECT_EQ(font, QString::fromLatin1(c.shownFont));
        EXPECT_EQ(header, QString::fromLatin1(c.shownHeader));
        EXPECT_EQ(f.page.m_nFontSize, c.fontSize);
        EXPECT_EQ(f.page.m_nHeaderSize, c.headerSize);
    }
}

TEST(StylePage, ANonIntegerEntryKeepsTheSheetOpenOnThePageWithTheFocusInTheBox) {
    // 99999999999 is a whole number but does not fit an int, so it gets the message that names the
    // limit. The other texts fail as not being whole numbers: a trailing letter, an empty or blank
    // box, a fraction, a hexadecimal form and a doubled sign.
    const struct {
        int id;
        const char* text;
        int CStylePage::*field;
        const char* message;
    } cases[] = {
        {IDC_PADDING_LEFT, "12a", &CStylePage::m_nPaddingLeft,
         "Padding left: please enter a whole number."},
        {IDC_BREAKPOINT, "", &CStylePage::m_nBreakpoint,
         "Breakpoint: please enter a whole number."},
        {IDC_SPACING, "1.5", &CStylePage::m_nSpacing, "Spacing: please enter a whole number."},
        {IDC_DROPDOWN_MARGIN, "99999999999", &CStylePage::m_nDropdownMargin,
         "Margin: the number is too large; please enter a whole number up to 2147483647."},
        {IDC_MAX_HEIGHT, " ", &CStylePage::m_nMaxHeight,
         "Max-height: please enter a whole number."},
        {IDC_DROPDOWN_BORDER_RADIUS, "0x10", &CStylePage::m_nDropdownBorderRadius,
         "Border radius: please enter a whole number."},
        {IDC_ICON_OFFSET, "--1", &CStylePage::m_nIconOffset,
         "Icon offset: please enter a whole number."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " '" << c.text << "'");
        CStyleSheetFixture f;
        // Kept so that the test can show that the refused entry left the field alone while the
        // sheet was still open.
        const int before = f.page.*c.field;
        QString message;
        bool open = false;
        int page = -1, focus = 0, fieldWhileOpen = 0;
        // The run needs three steps: the sheet itself, the message box raised by OK, whose text is
        // kept, and a second one raised by the attempt to change the tab.
        const int result =
            f.Run({[&](QDialog& dlg) {
                       // Qt reports a focus widget only for the active window, so the sheet has to
                       // be active before the focus can be checked.
                       Activate(dlg);
                       f.ShowStylePage();
                       TypeInto(f.page.GetDlgItem(c.id), QString::fromLatin1(c.text));
                       ClickOK(f.sheet);
                       // Both halves are needed: a dialog that has been closed is hidden, and one
                       // closed with a non-zero result also carries that result.
                       open = dlg.isVisible() && dlg.result() == 0;
                       page = f.sheet.GetActiveIndex();
                       focus = FocusedId();
                       fieldWhileOpen = f.page.*c.field;
                       // Leaving for the other page is refused as well.
                       f.sheet.findChild<QTabWidget*>()->setCurrentIndex(0);
                       // The smaller of the two readings stays 1 only if the style page was active
                       // after both attempts. If the switch to the first tab had gone through, it
                       // would drop to 0.
                       page = std::min(page, f.sheet.GetActiveIndex());
                       // Spaces around a number are accepted, although a box with nothing but a
                       // space is refused. This good entry also lets the second OK close the
                       // sheet, so the same run shows that a refusal can be recovered from.
                       TypeInto(f.page.GetDlgItem(c.id), QStringLiteral(" 7 "));
                       ClickOK(f.sheet);
                   },
                   AnswerMessageBox(&message), AnswerMessageBox(nullptr)});
        EXPECT_TRUE(open);
        EXPECT_EQ(page, 1);
        EXPECT_EQ(focus, c.id);
        EXPECT_EQ(fieldWhileOpen, before);
        EXPECT_EQ(message, QString::fromUtf8(c.message));
        EXPECT_EQ(result, IDOK);
        EXPECT_EQ(f.page.*c.field, 7);
    }
}

// With several bad boxes the exchange stops at the first it reads, which
// is not the first in tab order: the boxes are read in exchange order.
TEST(StylePage, TheFirstBadBoxInExchangeOrderTakesTheFocus) {
    // Taken together the rows fix a chain: padding top is read before breakpoint, breakpoint
    // before arrow offset, arrow offset before icon offset, and icon offset before spacing.
    // Reordering the exchange in the page changes which box gets the focus and breaks these rows.
    const struct {
        QList<int> bad;
        int focused;
    } cases[] = {
        {{IDC_PADDING_LEFT, IDC_PADDING_BOTTOM}, IDC_PADDING_BOTTOM},
        {{IDC_PADDING_TOP, IDC_BREAKPOINT}, IDC_PADDING_TOP},
        {{IDC_MAX_HEIGHT, IDC_PADDING_RIGHT}, IDC_PADDING_RIGHT},
        {{IDC_ICON_OFFSET, IDC_ARROW_OFFSET}, IDC_ARROW_OFFSET},
        {{IDC_ICON_OFFSET, IDC_DROPDOWN_PADDING_BOTTOM}, IDC_DROPDOWN_PADDING_BOTTOM},
        {{IDC_SPACING, IDC_ICON_OFFSET}, IDC_ICON_OFFSET},
        {{IDC_DROPDOWN_MARGIN, IDC_DROPDOWN_BORDER_RADIUS}, IDC_DROPDOWN_BORDER_RADIUS},
        {{IDC_PADDING_TOP, IDC_ICON_OFFSET}, IDC_PADDING_TOP},
        {{IDC_BREAKPOINT, IDC_ARROW_OFFSET}, IDC_BREAKPOINT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.bad[0] << "+" << c.bad[1]);
        CStyleSheetFixture f;
        int focus = 0;
        f.Run({[&](QDialog& dlg) {
                   Activate(dlg);
                   f.ShowStylePage();
                   // The boxes are filled in the order of the row, which has no bearing on the
                   // result, since the texts are read when OK is clicked.
                   for (int id : c.bad) {
                       TypeInto(f.page.GetDlgItem(id), QStringLiteral("x"));
                   }
                   ClickOK(f.sheet);
                   // The focus has to be read before the dialog is closed, as closing takes it
                   // away from the box.
                   focus = FocusedId();
                   dlg.done(IDCANCEL);
               },
               AnswerMessageBox(nullptr)});
        EXPECT_EQ(focus, c.focused);
    }
}

// Cancel reads nothing: neither closing the sheet nor destroying it asks
// the page to let go of a bad entry.
TEST(StylePage, CancelWithABadEntryClosesWithoutAMessage) {
    // There are two ways to cancel: the Escape key pressed in the bad box itself, and, for the
    // placeholder Key_unknown, a click on the Cancel button.
    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_unknown}) {
        CModalScript script;  // outlives the sheet: a message box would be noted
        {
            CStyleSheetFixture f;
            // The step goes to the separate script and not to the fixture's own run, so that the
            // script is still listening when the fixture is destroyed at the end of the inner
            // block.
            script.Then([&](QDialog& dlg) {
                Activate(dlg);
                f.ShowStylePage();
                TypeInto(f.page.GetDlgItem(IDC_PADDING_LEFT), QStringLiteral("abc"));
                if (key == Qt::Key_Escape) {
                    QTest::keyClick(f.page.GetDlgItem(IDC_PADDING_LEFT), key);
                } else {
                    f.sheet.GetButton(IDCANCEL)->click();
                }
            });
            EXPECT_EQ(f.sheet.DoModal(), IDCANCEL);
            // The page started with the object's value, so equality means that the bad text did
            // not reach the field.
            EXPECT_EQ(f.page.m_nPaddingLeft, f.object.m_nPaddingLeft);
        }
        // Checked only after the fixture is gone, so that a message box raised during its
        // destruction counts as a failure too.
        EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
    }
}

TEST(StylePage, AnyIntegerIsAcceptedWhileTheArrowsStayInTheirRange) {
    CStyleSheetFixture f;
    f.Run({[&](QDialog& dlg) {
        Activate(dlg);
        f.ShowStylePage();
        // These entries lie outside what the arrows allow: 500 is above 99, -5 is below 0, and 300
        // is above 250. The breakpoint gets the smallest int, and the margin a leading plus sign,
        // to try the edges of the parsing.
        TypeInto(f.page.GetDlgItem(IDC_PADDING_LEFT), QStringLiteral("500"));
        TypeInto(f.page.GetDlgItem(IDC_SPACING), QStringLiteral("-5"));
        TypeInto(f.page.GetDlgItem(IDC_BREAKPOINT), QStringLiteral("-2147483648"));
        TypeInto(f.page.GetDlgItem(IDC_DROPDOWN_MARGIN), QStringLiteral("+300"));
        // The arrows and the arrow keys stop at the range's ends.
        const struct {
            int edit;
            const char* start;
            Qt::Key key;
            const char* after;
        } steps[] = {
            {IDC_ICON_OFFSET, "99", Qt::Key_Up, "99"},
            {IDC_ICON_OFFSET, "0", Qt::Key_Down, "0"},
            {IDC_ICON_OFFSET, "41", Qt::Key_Up, "42"},
            {IDC_MAX_HEIGHT, "9999", Qt::Key_Up, "9999"},
            {IDC_MAX_HEIGHT, "9998", Qt::Key_Up, "9999"},
            {IDC_ARROW_OFFSET, "98", Qt::Key_Up, "99"},
            {IDC_BORDER_RADIUS, "98", Qt::Key_Up, "99"},
            {IDC_DROPDOWN_BORDER_RADIUS, "1", Qt::Key_Down, "0"},
        };
        // The steps leave their last text in the boxes, and OK reads it later. The arrow offset
        // goes from 98 to 99 here, and that 99 is what the field check at the end of the test
        // expects.
        for (const auto& s : steps) {
            auto* edit = f.page.GetDlgItem<QLineEdit>(s.edit);
            edit->setText(QString::fromLatin1(s.start));
            QTest::keyClick(edit, s.key);
            EXPECT_EQ(edit->text(), QString::fromLatin1(s.after)) << s.edit << " from " << s.start;
        }
        auto* margin = f.page.GetDlgItem<QLineEdit>(IDC_DROPDOWN_MARGIN);
        // Two presses from 249: the first reaches 250 and the second has to stay there.
        margin->setText(QStringLiteral("249"));
        QTest::keyClick(margin, Qt::Key_Up);
        QTest::keyClick(margin, Qt::Key_Up);
        EXPECT_EQ(margin->text(), QStringLiteral("250"));
        // The arrow keys have replaced the text typed earlier, so the value beyond the range is
        // put back for OK to store it as 300.
        margin->setText(QStringLiteral("+300"));
        ClickOK(f.sheet);
    }});
    EXPECT_EQ(f.page.m_nPaddingLeft, 500);
    EXPECT_EQ(f.page.m_nSpacing, -5);
    EXPECT_EQ(f.page.m_nBreakpoint, INT_MIN);
    EXPECT_EQ(f.page.m_nDropdownMargin, 300);
    EXPECT_EQ(f.page.m_nArrowOffset, 99);
}

TEST(StylePage, TheBreakpointBoxHasNoSpinButton) {
    CStyleSheetFixture f;
    f.Run({[&](QDialog& dlg) {
        f.ShowStylePage();
        // The check runs from the spin buttons' side: none of them may have the breakpoint box as
        // its buddy, wherever it stands in the template.
        for (QWidget* control : f.page.GetControls()) {
            if (auto* spin = dynamic_cast<CSpinButtonCtrl*>(control)) {
                EXPECT_NE(static_cast<QWidget*>(spin->GetBuddy()),
                          f.page.GetDlgItem(IDC_BREAKPOINT));
            }
        }
        dlg.done(IDCANCEL);
    }});
}

// The box shows the face the project holds: a missing one gets an entry of
// its own, marked, and OK stores the face unmarked.
TEST(StylePage, TheStoredFontIsShownMarkedWhenMissingAndTheNameKept) {
    // The expected marked text is built with the same functions that the page's font list offers,
    // so the cases do not depend on which family stands in for an absent face.
    const QString fallback = CFontComboBox::ShownFamily(QStringLiteral("Not Installed"));
    const QString missing =
        CFontComboBox::MissingFaceText(QStringLiteral("Not Installed"), fallback);
    // An empty face list keeps the fixture's own. "verdana" is found whatever its case and shown
    // as "Verdana", yet keeps its stored spelling. "Cour" must not settle for "Courier New"
    // because of the shared beginning; it gets a marked entry just before it, at 3. An empty name
    // selects an Arial face if there is one and otherwise nothing, -1, and is still stored as
    // empty.
    const struct {
        QStringList faces;
        const char* stored;
        QString shown;
        int index;
    } cases[] = {
        {{}, "Verdana", "Verdana", 4},
        {{}, "verdana", "Verdana", 4},
        {{}, "Arial", "Arial", 1},
        {{}, "Not Installed", missing, 4},  // in its sorted place
        {{}, "Cour", CFontComboBox::MissingFaceText("Cour", CFontComboBox::ShownFamily("Cour")), 3},
        {{}, "", "Arial", 1},
        {{"Courier New", "Verdana"}, "", "", -1},
        // After the first entry, wrapping round: "Arial" first is found last.
        {{"Arial", "Arial Black", "Verdana"}, "", "Arial Black", 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        CStyleSheetFixture f;
        // The faces have to be replaced before the run, since the list is filled when the page is
        // shown.
        if (!c.faces.isEmpty()) {
            f.page.m_faces = c.faces;
        }
        f.page.m_strFontName = QString::fromLatin1(c.stored);
        QString shown = "?";
        int index = -2;
        f.Run({[&](QDialog&) {
            f.ShowStylePage();
            shown = Combo(f.page, IDC_FONT_NAME)->currentText();
            index = Combo(f.page, IDC_FONT_NAME)->currentIndex();
            ClickOK(f.sheet);
        }});
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(index, c.index);
        // Whatever the list shows, OK has to give back the stored name letter for letter,
        // including the empty one and the one in lower case.
        EXPECT_EQ(f.page.m_strFontName, QString::fromLatin1(c.stored));
    }
}

// Picking another face and then the marked entry again gives back the
// stored face, not the entry's marked text.
TEST(StylePage, TheMissingFacesEntryStandsForTheStoredFace) {
    CStyleSheetFixture f;
    f.page.m_strFontName = QStringLiteral("Gill Sans");
    f.Run({[&](QDialog& dlg) {
        Activate(dlg);
        f.ShowStylePage();
        QComboBox* fonts = Combo(f.page, IDC_FONT_NAME);
        // One of the six entries is the marked one, added for the stored face that the list lacks.
        ASSERT_EQ(fonts->count(), 6);
        // The index is remembered so that the test can return to the marked entry without knowing
        // the whole of its text.
        const int marked = fonts->currentIndex();
        EXPECT_TRUE(fonts->currentText().startsWith(QStringLiteral("Gill Sans (")));
        PickIndex(fonts, fonts->findText("Verdana"));
        // The field follows the choice at once, before OK, so both changes can be seen while the
        // sheet is open.
        EXPECT_EQ(f.page.m_strFontName, QStringLiteral("Verdana"));
        PickIndex(fonts, marked);
        EXPECT_EQ(f.page.m_strFontName, QStringLiteral("Gill Sans"));
        ClickOK(f.sheet);
    }});
    EXPECT_EQ(f.page.m_strFontName, QStringLiteral("Gill Sans"));
}

// With the machine's own fonts: fonts-liberation stands in for Arial, so
// "Arial" reads as shown in its metric twin.
TEST(StylePage, WithTheInstalledFontsAMissingFaceIsShownAsNotInstalled) {
    const struct { const char* stored; } cases[] = {{"No Such Face 4711"}, {"Arial"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        const QString stored = QString::fromLatin1(c.stored);
        CStyleSheetFixture f;
        // From here on the list holds the fonts of the machine running the test, so the
        // expectations below branch on what is installed.
        f.page.m_bRealFonts = true;
        f.page.m_strFontName = stored;
        f.Run({[&](QDialog&) {
            f.ShowStylePage();
            QComboBox* fonts = Combo(f.page, IDC_FONT_NAME);
            ASSERT_GT(fonts->count(), 0);
            // MatchFixedString compares the whole text without regard to case, so a marked entry
            // such as "Arial (shown as ...)" does not count as Arial being installed.
            const int installed = fonts->findText(stored, Qt::MatchFixedString);
            if (installed >= 0) {
                EXPECT_EQ(fonts->currentIndex(), installed);
            } else {
                EXPECT_TRUE(fonts->currentText().startsWith(stored + QStringLiteral(" (")))
                    << fonts->currentText().toStdString();
                // The exact wording can be expected only when the family that stands in is known
                // to be present. Elsewhere the test settles for the name followed by an opening
                // parenthesis.
                if (stored == u"Arial" && QFontDatabase::hasFamily("Liberation Sans")) {
                    EXPECT_EQ(fonts->currentText(),
                              QStringLiteral("Arial (shown as Liberation Sans)"));
                }
            }
            ClickOK(f.sheet);
        }});
        EXPECT_EQ(f.page.m_strFontName, stored);
    }
}

TEST(StylePage, ColoursWithStrayHighBytesComeBackUnchanged) {
    CStyleSheetFixture f;
    // This array and the values below are paired by index, and the loops run over this one's
    // length, so both have to keep the same number of elements.
    COLORREF CStylePage::*const colours[] = {
        &CStylePage::m_crText,
        &CStylePage::m_crTextHover,
        &CStylePage::m_crTextActive,
        &CStylePage::m_crBackground,
        &CStylePage::m_crBackgroundHover,
        &CStylePage::m_crBackgroundActive,
        &CStylePage::m_crBorder,
        &CStylePage::m_crBorderHover,
        &CStylePage::m_crBorderActive,
        &CStylePage::m_crDropdownText,
        &CStylePage::m_crDropdownBackground,
        &CStylePage::m_crDropdownTextHover,
        &CStylePage::m_crDropdownBackgroundHover,
        &CStylePage::m_crDropdownBorder,
        &CStylePage::m_crDropdownShadow,
        &CStylePage::m_crHeader,
    };
    // A COLORREF holds its colour in the low three bytes. Many of these values have something in
    // the top byte as well, and masking it anywhere between field, picker and field would change
    // them: 0x80123456 would come back as 0x00123456.
    const COLORREF values[] = {
        0x01FF0000u, COLOR_TRANSPARENT, 0x80123456u, 0xFFFFFFFFu, 0x7F000001u, 0x00ABCDEFu,
        0xFE00FFFFu, 0x10000000u,       0x02020202u, 0xFF000001u, 0x00000000u, 0x40FFFFFFu,
        0x0100FEFEu, COLOR_TRANSPARENT, 0xC0C0C0C0u, 0x00FFFFFFu,
    };
    for (size_t i = 0; i < std::size(colours); ++i) {
        f.page.*colours[i] = values[i];
    }
    f.Run({[&](QDialog&) {
        f.ShowStylePage();
        EXPECT_EQ(f.page.GetDlgItem<CColorPicker>(IDC_TEXT_COLOR)->GetColor(), 0x01FF0000u);
        // The text hover picker offers no transparent entry, yet it has to hold and return a
        // stored transparent value.
        EXPECT_EQ(f.page.GetDlgItem<CColorPicker>(IDC_TEXT_HOVER_COLOR)->GetColor(),
                  COLOR_TRANSPARENT);
        ClickOK(f.sheet);
    }});
    for (size_t i = 0; i < std::size(colours); ++i) {
        EXPECT_EQ(f.page.*colours[i], values[i]) << i;
    }
}

TEST(StylePage, OnlyTheSixBackgroundAndShadowPickersOfferTransparent) {
    CStyleSheetFixture f;
    f.Run({[&](QDialog&) {
        f.ShowStylePage();
        const QList<int> transparent = {IDC_BACKGROUND_COLOR,
                                        IDC_BACKGROUND_HOVER_COLOR,
                                        IDC_BACKGROUND_ACTIVE_COLOR,
                                        IDC_DROPDOWN_BACKGROUND_COLOR,
                                        IDC_DROPDOWN_BACKGROUND_HOVER_COLOR,
                                        IDC_DROPDOWN_SHADOW_COLOR};
        // Pickers without the entry are expected to give an empty text, so the loop checks all of
        // the page's pickers and not just the six.
        for (int id : kPickers) {
            EXPECT_EQ(f.page.GetDlgItem<CColorPicker>(id)->GetTransparentText(),
                      transparent.contains(id) ? QStringLiteral("transparent") : QString())
                << id;
        }
        // From no hot entry, Up reaches the transparent entry where there is
        // one, else "More Colors...".
        const struct {
            // Hot entry -3 is the transparent one and -2 is "More Colors...", the two results that
            // Up can give here.
            int id;
            int hotAfterUp;
        } opens[] = {{IDC_BACKGROUND_COLOR, -3},
                     {IDC_DROPDOWN_SHADOW_COLOR, -3},
                     {IDC_TEXT_COLOR, -2},
                     {IDC_HEADER_COLOR, -2}};
        for (const auto& o : opens) {
            auto* picker = f.page.GetDlgItem<CColorPicker>(o.id);
            picker->click();
            CColorPalettePopup* popup = picker->GetPopup();
            // The popup exists once the click has opened it, and the keys below are sent to it, so
            // the step stops if there is none.
            ASSERT_NE(popup, nullptr) << o.id;
            SendKey(popup, Qt::Key_Up);
            EXPECT_EQ(popup->GetHotEntry(), o.hotAfterUp) << o.id;
            // Return takes the transparent entry, while Escape closes the popup without choosing.
            // That is why, after OK, background and drop shadow are transparent, and text and
            // header still equal the object's colours.
            SendKey(popup, o.hotAfterUp == -3 ? Qt::Key_Return : Qt::Key_Escape);
            FlushPopups();
        }
        ClickOK(f.sheet);
    }});
    EXPECT_EQ(f.page.m_crBackground, COLOR_TRANSPARENT);
    EXPECT_EQ(f.page.m_crDropdownShadow, COLOR_TRANSPARENT);
    EXPECT_EQ(f.page.m_crText, f.object.m_crText);
    EXPECT_EQ(f.page.m_crHeader, f.object.m_crHeader);
}

TEST(StylePage, PickingAFontOrASizeSetsItsFieldAtOnce) {
    CStyleSheetFixture f;
    f.Run({[&](QDialog& dlg) {
        Activate(dlg);
        f.ShowStylePage();
        QComboBox* fonts = Combo(f.page, IDC_FONT_NAME);
        QComboBox* sizes = Combo(f.page, IDC_FONT_SIZE);
        QComboBox* headers = Combo(f.page, IDC_HEADER_SIZE);
        // Set by the program, not chosen: nothing changes.
        fonts->setCurrentIndex(fonts->findText("Verdana"));
        // A combo box tells a choice made by the user from a change of index made by code, and the
        // fields follow only the former. The lists now show something other than the fields hold,
        // so the picks that follow start from there.
        sizes->setCurrentIndex(0);
        EXPECT_EQ(f.page.m_strFontName, QStringLiteral("Arial"));
        EXPECT_EQ(f.page.m_nFontSize, 10);

        PickIndex(fonts, fonts->findText("Courier New"));
        EXPECT_EQ(f.page.m_strFontName, QStringLiteral("Courier New"));
        PickIndex(sizes, sizes->findText("14"));
        EXPECT_EQ(f.page.m_nFontSize, 14);
        PickIndex(headers, headers->findText("96"));
        EXPECT_EQ(f.page.m_nHeaderSize, 96);
        // The two size lists have a field each; picking a header size must leave the font size
        // alone.
        EXPECT_EQ(f.page.m_nFontSize, 14);
        // By keyboard: the next entry.
        sizes->setFocus();
        QTest::keyClick(sizes, Qt::Key_Down);
        EXPECT_EQ(f.page.m_nFontSize, 15);
        headers->setFocus();
        // The neighbours come from the list and not from arithmetic: the entry before 96 is 80,
        // just as the one after 14 is 15.
        QTest::keyClick(headers, Qt::Key_Up);
        EXPECT_EQ(f.page.m_nHeaderSize, 80);
        fonts->setFocus();
        QTest::keyClick(fonts, Qt::Key_Down);
        EXPECT_EQ(f.page.m_strFontName, QStringLiteral("Verdana"));
        // The sheet is cancelled and the values were checked before that, so they can't have come
        // from the exchange that OK runs.
        dlg.done(IDCANCEL);
    }});
}

TEST(StylePage, ValuesComeBackUnchangedWhenTheUserChangesNothing) {
    // The sample is filled by visiting the fields one by one, so a field added to the visitor is
    // covered without a change here. Passing the object twice is enough because the second
    // argument of the callback is ignored.
    CPagewrightExtension varied;
    int n = 3;
    // Every list index 0 or 1, every colour distinct, every text its own.
    ForEachStyleField(varied, varied, [&n](const char*, auto& field, auto&) {
        using T = std::decay_t<decltype(field)>;
        if constexpr (std::is_same_v<T, CString>) {
            field = QStringLiteral("Text %1").arg(n++);
        } else if constexpr (std::is_same_v<T, COLORREF>) {
            // The factor gives each step of the counter its own colour, so two swapped colour
            // fields would be noticed. At n = 3 the value is 0x00090F15.
            field = COLORREF(0x00030507u * COLORREF(n++));
        } else {
            // The integers include list indexes, and one beyond its list would come back as -1. 0
            // and 1 are kept unchanged by all of these lists.
            field = n++ % 2;
        }
    });
    // These values replace some of the generated ones: a face and sizes that the lists can hold,
    // an appearance other than 0 or 1, and a max-height above the arrows' limit of 9999, which
    // still has to come back as it is.
    varied.m_strFontName = QStringLiteral("Verdana");
    varied.m_nFontSize = 22;
    varied.m_nHeaderSize = 7;
    varied.m_nAppearance = 4;
    varied.m_nMaxHeight = 12345;
    varied.m_crHeader = RGB(1, 2, 3);
    // With false the user presses OK without opening the page. Its controls are then never
    // created, and the exchange must not overwrite the fields from controls that do not exist.
    for (const bool shown : {true, false}) {
        for (const CPagewrightExtension* source :
             std::initializer_list<const CPagewrightExtension*>{nullptr, &varied}) {
            SCOPED_TRACE(testing::Message() << (source ? "varied" : "defaults")
                                            << (shown ? ", shown" : ", never shown"));
            CStyleSheetFixture f;
            if (source) {
                CopyStyleFields(*source, f.page);
            }
            // Without a source the page keeps what the fixture gave it, so the fixture's object
            // serves as the reference.
            const CPagewrightExtension& expected = source ? *source : f.object;
            const int result = f.Run({[&](QDialog&) {
                if (shown) {
                    f.ShowStylePage();
                }
                ClickOK(f.sheet);
            }});
            EXPECT_EQ(result, IDOK);
            EXPECT_EQ(f.page.IsCreated(), shown);
            // The visitor walks both objects in step and passes the field's name, so a failure
            // says which field differs.
            ForEachStyleField(expected, f.page,
                              [](const char* name, const auto& want, const auto& got) {
                                  EXPECT_EQ(got, want) << name;
                              });
        }
    }
}

TEST(StylePage, EveryControlHasAnAccessibleNameAndThePickersSayWhatTheyColour) {
    CStyleSheetFixture f;
    f.Run({[&](QDialog& dlg) {
        f.ShowStylePage();
        for (QWidget* control : f.page.GetControls()) {
            EXPECT_FALSE(control->accessibleName().isEmpty()) << GetDlgCtrlID(control);
        }
        // For ordinary controls the name is the label's text and the description is the title of
        // the group. That tells the two "Padding left:" boxes apart. A spin button adds "up-down"
        // to the name of its box. A picker's name is the colour it shows, so its description has
        // to carry both the group and the label.
        const struct {
            int id;
            const char* name;
            const char* description;
        } cases[] = {
            {IDC_FONT_NAME, "Font:", "General"},
            {IDC_FONT_SIZE, "Size (pt):", "General"},
            {IDC_BREAKPOINT, "Breakpoint:", "Mobile Menu"},
            {IDC_PADDING_LEFT, "Padding left:", "Main Menu"},
            {IDC_DROPDOWN_PADDING_LEFT, "Padding left:", "Drop Down Menu"},
            {IDC_PADDING_LEFT_SPIN, "Padding left: up-down", "Main Menu"},
            {IDC_NO_WRAP, "No wrap", "General"},
            {IDC_HEADER_SIZE, "Header size (pt):", "Drop Down Menu"},
            {IDC_BACKGROUND_COLOR, "#3E7DBD", "Main Menu, Background"},
            {IDC_BORDER_HOVER_COLOR, "#316497", "Main Menu, Border hover"},
            {IDC_DROPDOWN_BACKGROUND_COLOR, "White", "Drop Down Menu, Background"},
            {IDC_DROPDOWN_SHADOW_COLOR, "Black", "Drop Down Menu, Drop shadow"},
        };
        for (const auto& c : cases) {
            QWidget* control = f.page.GetDlgItem(c.id);
            EXPECT_EQ(control->accessibleName(), QString::fromLatin1(c.name)) << c.id;
            EXPECT_EQ(control->accessibleDescription(), QString::fromLatin1(c.description)) << c.id;
        }
        dlg.done(IDCANCEL);
    }});
}

TEST(StylePage, TabReachesEveryControlInTemplateOrder) {
    CStyleSheetFixture f;
    QList<int> reached;
    f.Run({[&](QDialog& dlg) {
        Activate(dlg);
        f.ShowStylePage();
        // The walk starts from a fixed control, so the result does not depend on where the focus
        // is when the page is shown.
        f.page.GetDlgItem(kTabOrder[0])->setFocus();
        reached << FocusedId();
        for (size_t i = 1; i < std::size(kTabOrder); ++i) {
            // The key goes to whatever has the focus at that moment, as it would for a user. A
            // control that is skipped or out of order shifts the recorded ids, and the comparison
            // of the whole lists shows where. The spin buttons are not in the table, so they must
            // not take the focus.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            reached << FocusedId();
        }
        dlg.done(IDCANCEL);
    }});
    EXPECT_EQ(reached, QList<int>(std::begin(kTabOrder), std::end(kTabOrder)));
}

TEST(StylePage, HelpOnThePageOpensTheGuide) {
    CStyleSheetFixture f;
    int opened = 0;
    // The callback is replaced by a counter before the run, so that the test counts the calls and
    // opens no guide.
    f.page.m_openHelpFile = [&opened] { ++opened; };
    f.Run({[&](QDialog& dlg) {
        f.sheet.GetButton(IDHELP)->click();  // on the General page
        EXPECT_EQ(opened, 0);
        f.ShowStylePage();
        f.sheet.GetButton(IDHELP)->click();
        EXPECT_EQ(opened, 1);
        dlg.done(IDCANCEL);
    }});
    // Checked again after the run, so that closing the sheet can't have opened the guide a second
    // time.
    EXPECT_EQ(opened, 1);
}

}  // namespace
