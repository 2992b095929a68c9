/*
 * Runs a two-page property sheet and checks when pages are created, when their fields are read,
 * and how buttons and keys act on them. The pages count the calls they receive; a scripted step
 * switches tabs and clicks while the sheet is modal, and the counts and values are compared during
 * or after the run. Where a page refuses its input, a message box opens inside the step, so the
 * script needs a second step to close it.
 */
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>

#include "platform/DataExchange.h"
#include "platform/ModalRunner.h"
#include "platform/PropertyPage.h"
#include "platform/PropertySheet.h"
#include "resources/Resource.h"
#include "tests/platform/DialogTestSupport.h"

namespace {

class ListPage : public CPropertyPage {
public:
    ListPage() : CPropertyPage(IDD_GENERAL_PAGE) {}
    BOOL OnInitDialog() override {
        // Counts calls so that a test can tell a page made once from one made again on each visit.
        ++m_nInits;
        return CPropertyPage::OnInitDialog();
    }
    bool OnNotify(const CNotification& n) override {
        // Adds 1 for a help notification and 0 for others; the base class still gets them all.
        m_helps += n.m_nCode == PSN_HELP;
        return CPropertyPage::OnNotify(n);
    }
    int m_nInits = 0;
    int m_helps = 0;
};

class NumberPage : public CPropertyPage {
public:
    NumberPage() : CPropertyPage(IDD_STYLE_PAGE) {}
    void DoDataExchange(CDataExchange& dx) override {
        // Bound to an int, so text that is no number, or too large a one, makes the exchange fail,
        // and the member keeps its value.
        DDX_Text(dx, IDC_PADDING_LEFT, m_nPaddingLeft);
    }
    BOOL OnInitDialog() override {
        ++m_nInits;
        return CPropertyPage::OnInitDialog();
    }
    bool OnNotify(const CNotification& n) override {
        m_helps += n.m_nCode == PSN_HELP;
        return CPropertyPage::OnNotify(n);
    }
    void OnOK() override { ++m_nOKs; }
    int m_nPaddingLeft = 15;
    int m_nInits = 0;
    int m_helps = 0;
    int m_nOKs = 0;
};

// The sheet is given the addresses of the pages. Declared after them, it is built last and
// destroyed first, so the pages outlive it. The order of AddPage gives the tab indexes: general is
// 0, style is 1.
struct Sheet {
    Sheet() : sheet(QStringLiteral("Arbelon")) {
        sheet.AddPage(&general);
        sheet.AddPage(&style);
    }
    ListPage general;
    NumberPage style;
    CPropertySheet sheet;
};

QTabWidget* Tabs(QDialog& dlg) {
    return dlg.findChild<QTabWidget*>();
}

void Click(QDialog& dlg, int id) {
    auto* button = qobject_cast<QPushButton*>(FindDlgItem(&dlg, id));
    // An ASSERT in a helper leaves only the helper, so after a missing button the calling step
    // still goes on.
    ASSERT_NE(button, nullptr);
    button->click();
}

TEST(PropertySheet, HasOKCancelAndHelpButNoApply) {
    Sheet s;
    CModalScript script;
    script.Then([&](QDialog& dlg) {
        EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Arbelon"));
        QStringList captions;
        // Direct children only, since the pages have push buttons of their own further down.
        for (QPushButton* b : dlg.findChildren<QPushButton*>(Qt::FindDirectChildrenOnly)) {
            captions << b->text();
        }
        EXPECT_EQ(captions, (QStringList{"OK", "Cancel", "Help"}));
        EXPECT_EQ(Tabs(dlg)->tabText(0), QStringLiteral("General"));
        EXPECT_EQ(Tabs(dlg)->tabText(1), QStringLiteral("Style"));
        dlg.done(IDCANCEL);
    });
    s.sheet.DoModal();
}

TEST(PropertySheet, PagesAreMadeTheFirstTimeTheyAreShown) {
    Sheet s;
    CModalScript script;
    script.Then([&](QDialog& dlg) {
        EXPECT_TRUE(s.general.IsCreated());
        EXPECT_EQ(s.general.m_nInits, 1);
        EXPECT_FALSE(s.style.IsCreated());
        // Changing the index sends the same signal as a click on the tab, so the sheet reacts as
        // it would to the user.
        Tabs(dlg)->setCurrentIndex(1);
        EXPECT_EQ(s.sheet.GetActiveIndex(), 1);
        EXPECT_TRUE(s.style.IsCreated());
        EXPECT_EQ(s.style.GetDlgItemText(IDC_PADDING_LEFT), QStringLiteral("15"));
        // Goes away and back: both pages must keep the controls they have, with their counts still
        // at 1.
        Tabs(dlg)->setCurrentIndex(0);
        Tabs(dlg)->setCurrentIndex(1);
        EXPECT_EQ(s.style.m_nInits, 1);
        EXPECT_EQ(s.general.m_nInits, 1);
        dlg.done(IDCANCEL);
    });
    s.sheet.DoModal();
    EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
}

TEST(PropertySheet, LeavingAPageReadsItAndARefusalKeepsTheUserThere) {
    Sheet s;
    CModalScript script;
    int focusAfter = 0;
    script
        .Then([&](QDialog& dlg) {
            Activate(dlg);
            Tabs(dlg)->setCurrentIndex(1);
            TypeInto(s.style.GetDlgItem(IDC_PADDING_LEFT), QStringLiteral("12a"));
            Tabs(dlg)->setCurrentIndex(0);  // refused: message box
            EXPECT_EQ(s.sheet.GetActiveIndex(), 1);
            EXPECT_EQ(Tabs(dlg)->currentIndex(), 1);
            // Read straight after the refusal, before TypeInto moves the focus itself.
            focusAfter = FocusedId();
            TypeInto(s.style.GetDlgItem(IDC_PADDING_LEFT), QStringLiteral("-3"));
            Tabs(dlg)->setCurrentIndex(0);
            EXPECT_EQ(s.sheet.GetActiveIndex(), 0);
            EXPECT_EQ(s.style.m_nPaddingLeft, -3);
            dlg.done(IDCANCEL);
        })
        .Then([](QDialog& box) { box.done(IDOK); });
    // The second step serves the message box. It runs while the first is still inside the refused
    // setCurrentIndex, which returns once the box is closed.
    s.sheet.DoModal();
    EXPECT_EQ(focusAfter, IDC_PADDING_LEFT);
    EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
}

TEST(PropertySheet, OKReadsTheShownPageAndAPageNeverShownKeepsItsValues) {
    {
        Sheet s;
        CModalScript script;
        // The style page has not been shown, so it has no controls to read: its value stays 15 and
        // its OnOK is not called.
        script.Then([&](QDialog& dlg) { Click(dlg, IDOK); });
        EXPECT_EQ(s.sheet.DoModal(), IDOK);
        EXPECT_FALSE(s.style.IsCreated());
        EXPECT_EQ(s.style.m_nPaddingLeft, 15);
        EXPECT_EQ(s.style.m_nOKs, 0);
    }
    {
        Sheet s;
        CModalScript script;
        bool stayed = false;
        script
            .Then([&](QDialog& dlg) {
                Tabs(dlg)->setCurrentIndex(1);
                // Digits only, but beyond 2147483647, the largest 32-bit int, so it is refused for
                // its size rather than its form.
                TypeInto(s.style.GetDlgItem(IDC_PADDING_LEFT), QStringLiteral("99999999999"));
                Click(dlg, IDOK);
                stayed = dlg.isVisible() && dlg.result() == 0;
                TypeInto(s.style.GetDlgItem(IDC_PADDING_LEFT), QStringLiteral("40"));
                Click(dlg, IDOK);
            })
            .Then([](QDialog& box) { box.done(IDOK); });
        EXPECT_EQ(s.sheet.DoModal(), IDOK);
        EXPECT_TRUE(stayed);
        EXPECT_EQ(s.style.m_nPaddingLeft, 40);
        // OK was clicked twice but counts once, because the refused click never got as far as
        // OnOK.
        EXPECT_EQ(s.style.m_nOKs, 1);
        EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
    }
}

TEST(PropertySheet, HelpGoesToThePageShown) {
    Sheet s;
    CModalScript script;
    script.Then([&](QDialog& dlg) {
        // One click on the first page and two on the second, so the differing counts show which
        // page was told.
        Click(dlg, IDHELP);
        Tabs(dlg)->setCurrentIndex(1);
        Click(dlg, IDHELP);
        Click(dlg, IDHELP);
        dlg.done(IDCANCEL);
    });
    s.sheet.DoModal();
    EXPECT_EQ(s.general.m_helps, 1);
    EXPECT_EQ(s.style.m_helps, 2);
}

TEST(PropertySheet, EnterIsOKAndEscapeIsCancel) {
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Escape}) {
        Sheet s;
        CModalScript script;
        script.Then([&](QDialog& dlg) {
            Activate(dlg);
            Tabs(dlg)->setCurrentIndex(1);
            TypeInto(s.style.GetDlgItem(IDC_PADDING_LEFT), QStringLiteral("8"));
            // The key alone must end the sheet. Return reads the box, so 15 becomes 8; Escape
            // drops the typed text and leaves 15.
            QTest::keyClick(s.style.GetDlgItem(IDC_PADDING_LEFT), key);
        });
        EXPECT_EQ(s.sheet.DoModal(), key == Qt::Key_Return ? IDOK : IDCANCEL);
        EXPECT_EQ(s.style.m_nPaddingLeft, key == Qt::Key_Return ? 8 : 15);
        EXPECT_TRUE(script.Failures().isEmpty()) << script.Failures().join('\n').toStdString();
    }
}

}  // namespace
