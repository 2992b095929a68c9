/*
 * Drives real dialogs and message boxes to check how fields travel between a dialog's members and
 * its controls, how text becomes an int, and how refused input is reported. The dialog classes
 * list their fields in DoDataExchange, which serves both directions: members fill the controls
 * when the dialog opens, and OK or UpdateData(true) writes the controls back. Modal calls block,
 * so each such test queues its actions in a CModalScript first, and the steps run while the dialog
 * or box is open. The lambdas capture locals by reference, so results are checked after the modal
 * call returns, along with the script's own failures.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <climits>

#include "platform/DataExchange.h"
#include "platform/Dialog.h"
#include "platform/MessageBox.h"
#include "platform/ModalRunner.h"
#include "resources/Resource.h"
#include "tests/platform/DialogTestSupport.h"

namespace {

// Fields of several kinds on the Style page's template.
class StyleFields : public CDialog {
public:
    StyleFields() : CDialog(IDD_STYLE_PAGE) {}
    // One list serves both directions, with dx carrying which one is running. DDX_Control differs
    // from the rest: it hands over the control itself, so m_pSizes stays null until the first
    // exchange.
    void DoDataExchange(CDataExchange& dx) override {
        DDX_Control(dx, IDC_FONT_SIZE, m_pSizes);
        DDX_CBIndex(dx, IDC_FONT_STYLE, m_nFontStyle);
        DDX_Text(dx, IDC_PADDING_LEFT, m_nPaddingLeft);
        DDX_Text(dx, IDC_MOBILE_TITLE, m_strMobileTitle);
        DDX_Check(dx, IDC_NO_WRAP, m_bNoWrap);
        DDX_CBIndex(dx, IDC_APPEARANCE, m_nAppearance);
    }
    QComboBox* m_pSizes = nullptr;
    // Index into the combo's entries; 2 shows as "Bold".
    int m_nFontStyle = 2;
    int m_nPaddingLeft = 15;
    CString m_strMobileTitle = QStringLiteral("Menu");
    int m_bNoWrap = 1;
    // Deliberately past the end of the list, to show what an index without an entry turns into.
    int m_nAppearance = 9;
};

// Binds an int to a plain edit box, so that any text can be typed and the conversion has to judge
// it.
class IntDialog : public CDialog {
public:
    IntDialog() : CDialog(IDD_GROUP) {}
    void DoDataExchange(CDataExchange& dx) override { DDX_Text(dx, IDC_GROUP_NAME, m_nValue); }
    int m_nValue = 7;
};

TEST(DataExchange, ShowsFieldsAndReadsThemBackOnOK) {
    CModalScript script;
    script.Then([&](QDialog& dlg) {
        // The cast holds because the first dialog to open is the StyleFields run by DoModal below.
        auto& d = static_cast<StyleFields&>(dlg);
        EXPECT_EQ(d.m_pSizes, d.GetDlgItem(IDC_FONT_SIZE));
        EXPECT_EQ(d.GetDlgItem<QComboBox>(IDC_FONT_STYLE)->currentText(), QStringLiteral("Bold"));
        EXPECT_EQ(d.GetDlgItemText(IDC_PADDING_LEFT), QStringLiteral("15"));
        EXPECT_EQ(d.GetDlgItemText(IDC_MOBILE_TITLE), QStringLiteral("Menu"));
        EXPECT_TRUE(d.GetDlgItem<QCheckBox>(IDC_NO_WRAP)->isChecked());
        // Appearance 9 is outside the list: nothing selected.
        EXPECT_EQ(d.GetDlgItem<QComboBox>(IDC_APPEARANCE)->currentIndex(), -1);
        PickIndex(d.GetDlgItem(IDC_FONT_STYLE), 1);
        TypeInto(d.GetDlgItem(IDC_PADDING_LEFT), QStringLiteral("500"));
        TypeInto(d.GetDlgItem(IDC_MOBILE_TITLE), QStringLiteral("Navigation"));
        d.GetDlgItem<QCheckBox>(IDC_NO_WRAP)->click();
        // Reads the controls back into the members and ends DoModal with IDOK.
        d.OnOK();
    });
    StyleFields dialog;
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_nFontStyle, 1);
    EXPECT_EQ(dialog.m_nPaddingLeft, 500);
    EXPECT_EQ(dialog.m_strMobileTitle, QStringLiteral("Navigation"));
    EXPECT_EQ(dialog.m_bNoWrap, 0);
    // The 9 does not survive the round trip: it selected nothing, and an empty selection reads
    // back as -1.
    EXPECT_EQ(dialog.m_nAppearance, -1);
    EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
}

TEST(DataExchange, ListIndexIsMinusOneForNone) {
    class ListDialog : public CDialog {
    public:
        ListDialog() : CDialog(IDD_GENERAL_PAGE) {}
        void DoDataExchange(CDataExchange& dx) override {
            DDX_LBIndex(dx, IDC_BUTTON_LIST, m_nLine);
        }
        int m_nLine = 1;
    } dialog;
    // Create makes the controls without a modal loop, so the test can call UpdateData itself and
    // needs no script.
    ASSERT_TRUE(dialog.Create());
    dialog.GetDlgItem<QListWidget>(IDC_BUTTON_LIST)->addItems({"Home", "About", "Contact"});
    // The rows must be added before this call, or row 1 would not exist to be selected.
    ASSERT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(dialog.GetDlgItem<QListWidget>(IDC_BUTTON_LIST)->currentRow(), 1);
    // Three rows have indexes 0 to 2, so 3 is the first one outside. It also differs from -1,
    // which proves that the read below wrote the member.
    dialog.m_nLine = 3;
    ASSERT_TRUE(dialog.UpdateData(false));
    ASSERT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.m_nLine, -1);
}

TEST(DataExchange, IntegersInTheIntRangeAreAccepted) {
    struct Case {
        const char* text;
        int value;
    };
    // Surrounding spaces are accepted, and both ends of the int range are included.
    const Case cases[] = {{"0", 0},
                          {"-5", -5},
                          {"500", 500},
                          {" 42 ", 42},
                          {"2147483647", INT_MAX},
                          {"-2147483648", INT_MIN}};
    for (const Case& c : cases) {
        // No case expects 99, so a parse that reported success without storing a value would show
        // up.
        int value = 99;
        EXPECT_TRUE(ParseDialogInt(QString::fromLatin1(c.text), value)) << c.text;
        EXPECT_EQ(value, c.value) << c.text;
    }
}

// Each refused text shows a message naming the field by its label ("&Name:")
// and what is wrong, leaves the dialog open with the focus in the box, and
// keeps the field.
struct RefusedInteger {
    const char* text;
    const char* message;
};
constexpr char kNotWhole[] = "Name: please enter a whole number.";
constexpr char kTooLarge[] =
    "Name: the number is too large; please enter a whole number up to 2147483647.";
constexpr char kTooSmall[] =
    "Name: the number is too small; please enter a whole number down to -2147483648.";

// Each parameter runs the whole dialog once, with a fresh script and a field that starts at 7.
class RefusedIntegers : public testing::TestWithParam<RefusedInteger> {};

TEST_P(RefusedIntegers, KeepTheDialogOpenWithTheFocusInTheBox) {
    const QString text = QString::fromLatin1(GetParam().text);
    CModalScript script;
    QString message;
    bool openAfter = false;
    int focusAfter = 0;
    script
        .Then([&](QDialog& dlg) {
            Activate(dlg);
            auto& d = static_cast<IntDialog&>(dlg);
            TypeInto(d.GetDlgItem(IDC_GROUP_NAME), text);
            // Moves the focus out of the box first, so finding it there afterwards shows that the
            // refusal put it back.
            d.GetDlgItem(2)->setFocus();
            // The click does not return until the message box has been closed by the second step,
            // which therefore runs nested inside this one.
            qobject_cast<QPushButton*>(d.GetDlgItem(IDOK))->click();
            // Both parts are needed: 0 is also the result of a rejected QDialog, so only
            // visibility tells an open dialog from a cancelled one.
            openAfter = dlg.isVisible() && dlg.result() == 0;
            focusAfter = FocusedId();
            // The refused dialog is still running, so the step has to end it or DoModal would not
            // return.
            dlg.done(IDCANCEL);
        })
        .Then([&](QDialog& box) {
            if (auto* mb = qobject_cast<QMessageBox*>(&box)) {
                message = mb->text();
            }
            // Closes whatever opened, even if it is not a message box; message then stays empty
            // and the comparison below fails.
            box.done(IDOK);
        });
    IntDialog dialog;
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_EQ(message, QString::fromLatin1(GetParam().message));
    EXPECT_TRUE(openAfter);
    EXPECT_EQ(focusAfter, IDC_GROUP_NAME);
    EXPECT_EQ(dialog.m_nValue, 7);
    EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
    // The parser must refuse the same text when called directly, without a dialog.
    int value = 0;
    EXPECT_FALSE(ParseDialogInt(text, value));
}

// A malformed text counts as not whole even when its digits are too many, as in "99999999999x".
// The limits are tested one step outside: 2147483648 is INT_MAX + 1 and -2147483649 is INT_MIN -
// 1. A space between digits is refused, unlike spaces around the number.
INSTANTIATE_TEST_SUITE_P(
    BadInput, RefusedIntegers,
    testing::Values(RefusedInteger{"", kNotWhole}, RefusedInteger{"-", kNotWhole},
                    RefusedInteger{"12a", kNotWhole}, RefusedInteger{"99999999999", kTooLarge},
                    RefusedInteger{"99999999999x", kNotWhole},
                    RefusedInteger{"2147483648", kTooLarge},
                    RefusedInteger{"-2147483649", kTooSmall}, RefusedInteger{"--1", kNotWhole},
                    RefusedInteger{"1 2", kNotWhole}, RefusedInteger{"0x10", kNotWhole},
                    RefusedInteger{"+", kNotWhole}));

// A box without a label of its own is not named after anything else.
TEST(DataExchange, ABoxWithoutALabelHasThePlainMessage) {
    // With no name there is no "Name: " prefix, and the sentence starts with a capital.
    EXPECT_EQ(DialogIntPrompt(QString(), EDialogInt::kNotWhole),
              QStringLiteral("Please enter a whole number."));
    class Unlabelled : public CDialog {
    public:
        Unlabelled() : CDialog(IDD_GROUP) {}
    } dialog;
    ASSERT_TRUE(dialog.Create());
    // The label's ampersand and colon are dropped from the name.
    EXPECT_EQ(dialog.FieldName(dialog.GetDlgItem(IDC_GROUP_NAME)), QStringLiteral("Name"));
    EXPECT_EQ(dialog.FieldName(dialog.GetDlgItem(IDOK)), QString());
}

TEST(MessageBox, ReturnsTheIdOfTheButtonThatEndedIt) {
    struct Case {
        unsigned type;
        int clicked;
    };
    // MB_YESNO appears twice so that both of its answers are seen to come back, not just one fixed
    // id.
    const Case cases[] = {{MB_OK, IDOK},
                          {MB_OKCANCEL, IDCANCEL},
                          {MB_YESNO, IDYES},
                          {MB_YESNO, IDNO},
                          {MB_YESNOCANCEL, IDCANCEL}};
    for (const Case& c : cases) {
        CModalScript script;
        script.Then([&](QDialog& box) {
            // Looks the button up by the same id that AfxMessageBox is expected to return.
            auto* button = qobject_cast<QAbstractButton*>(FindDlgItem(&box, c.clicked));
            // A failed ASSERT leaves only this lambda, which keeps the click from going through a
            // null pointer.
            ASSERT_NE(button, nullptr);
            button->click();
        });
        EXPECT_EQ(AfxMessageBox(QStringLiteral("Sure?"), c.type), c.clicked);
        EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
    }
}

// A message quotes names from the designer's files: markup in them is text.
TEST(MessageBox, ShowsMarkupInTheTextAsWritten) {
    // Contains tags that Qt's automatic format detection could take for rich text, which would
    // hide the tags and try to load an image.
    const QString text = QStringLiteral("site/<b>x</b>.html: <img src=x> refused");
    CModalScript script;
    script.Then([&](QDialog& box) {
        auto* mb = qobject_cast<QMessageBox*>(&box);
        ASSERT_NE(mb, nullptr);
        EXPECT_EQ(mb->textFormat(), Qt::PlainText);
        EXPECT_EQ(mb->text(), text);
        // Ends the box so that AfxMessageBox returns; its result does not matter here.
        box.reject();
    });
    AfxMessageBox(text, MB_OK);
    EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
}

}  // namespace
