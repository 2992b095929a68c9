/*
 * Drives the link dialog through its widgets, as a user would, and checks what it shows and which
 * address, text, target and icon it hands back. Each test calls `Run`, which builds a new dialog
 * on a stored link, queues one step for it and further steps for the dialogs it opens, then shows
 * it modally. A step reads the widgets, often through `Read`, changes some of them and ends its
 * dialog with OK or Cancel. The dialog object outlives the modal run, so the test then reads the
 * result from the fields of `m_dialog`. The site and the profile carry over between runs within a
 * test, which is how a later run can see the address history left by an earlier one.
 */
#include <QAbstractButton>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>

#include "controls/HistoryComboBox.h"
#include "controls/IconComboBox.h"
#include "editor/LinkDlg.h"
#include "editor/SelectPageDlg.h"
#include "tests/editor/DialogTestUtil.h"
#include "tests/editor/SiteFixtures.h"

namespace {

// Shown in the page field while no page is chosen. It is display text alone: OK with the prompt
// showing stores an empty address.
const QString kPrompt = QStringLiteral("Click 'Select' to choose a page");

// What the dialog shows, read from its widgets alone.
struct Shown {
    QString kind;      // the "Link To:" entry, empty for none
    QString label;     // the address label
    // Also "mixed", when the visible widgets do not form exactly one complete group; `text` then
    // stays empty, so a comparison with any real place fails.
    QString place;     // which group holds the shared place: url, page, file or smart
    QString text;      // what that group shows
    // The first bookmark entry is itself empty, so the text alone could not tell "empty entry
    // selected" from "nothing selected"; "-" keeps the two apart.
    QString bookmark;  // selected bookmark entry; "-" for none
    bool bookmarkEnabled;
    bool targetEnabled;  // "Target:"
    bool valueEnabled;   // "Value:"
    QString targetKind;
    QString value;
    bool okEnabled;
};

// Takes a snapshot, so it has to be called again after a change. It relies on isVisible(), which
// in Qt is true only while the window itself is showing: call it inside a step, not after `Run`
// has returned.
Shown Read(QWidget& d) {
    Shown s;
    s.kind = Item<QComboBox>(d, IDC_LINK_TO)->currentText();
    s.label = Item<QLabel>(d, IDC_URL_LABEL)->text();
    const bool url = Item(d, IDC_URL)->isVisible();
    // A page and a file each need two widgets, the field and its button. The group counts as shown
    // only when both are visible.
    const bool page = Item(d, IDC_PAGE)->isVisible() && Item(d, IDC_SELECT)->isVisible();
    const bool file = Item(d, IDC_FILE)->isVisible() && Item(d, IDC_BROWSE)->isVisible();
    const bool smart = Item(d, IDC_SMART_LINK)->isVisible();
    // Exactly one group, and no half of another.
    const int shown = int(url) + int(page) + int(file) + int(smart);
    // Counts the visible halves one by one, because a stray half does not show up in `shown`. With
    // the URL list and a leftover Browse button visible, `shown` is 1 and looks right, but
    // `anyPart` is 1.
    const int anyPart = int(Item(d, IDC_PAGE)->isVisible()) +
                        int(Item(d, IDC_SELECT)->isVisible()) +
                        int(Item(d, IDC_FILE)->isVisible()) + int(Item(d, IDC_BROWSE)->isVisible());
    // A page or file place must have exactly its own two halves visible, the URL list and the
    // smart link list none. The stray Browse button above gives 1 where 0 is due, hence "mixed".
    if (shown != 1 || anyPart != (page || file ? 2 : 0)) {
        s.place = QStringLiteral("mixed");
    } else if (url) {
        s.place = QStringLiteral("url");
        s.text = Item<QComboBox>(d, IDC_URL)->currentText();
    } else if (page) {
        s.place = QStringLiteral("page");
        s.text = Item<QLineEdit>(d, IDC_PAGE)->text();
    } else if (file) {
        s.place = QStringLiteral("file");
        s.text = Item<QLineEdit>(d, IDC_FILE)->text();
    } else {
        s.place = QStringLiteral("smart");
        s.text = Item<QComboBox>(d, IDC_SMART_LINK)->currentText();
    }
    auto* bookmark = Item<QComboBox>(d, IDC_BOOKMARK);
    // An index below zero means no selection. The empty entry has index 0 and comes out as an
    // empty string.
    s.bookmark = bookmark->currentIndex() < 0 ? QStringLiteral("-") : bookmark->currentText();
    s.bookmarkEnabled = bookmark->isEnabled();
    // The ids cross the field names: IDC_TARGET_KIND is the "Target:" list, and IDC_TARGET is the
    // "Value:" box beside it.
    s.targetEnabled = Item(d, IDC_TARGET_KIND)->isEnabled();
    s.valueEnabled = Item(d, IDC_TARGET)->isEnabled();
    s.targetKind = Item<QComboBox>(d, IDC_TARGET_KIND)->currentText();
    s.value = Item<QComboBox>(d, IDC_TARGET)->currentText();
    s.okEnabled = Item(d, IDOK)->isEnabled();
    return s;
}

// Owns the site and the most recent dialog. GoogleTest makes a new fixture object for each test,
// so neither is shared between tests.
class LinkDlgTest : public CScratchProfileTest {
protected:
    void SetUp() override {
        CScratchProfileTest::SetUp();
        // A test that needs other pages replaces `m_site` before it calls `Run`, as the one with
        // two "Overview" pages does.
        m_site = ParseSite(kSampleSite);
    }

    // Opens the link dialog on a stored link and runs `steps` on it (and on
    // the dialogs it opens); returns how it ended.
    int Run(const QString& url, const std::function<void(CLinkDlg&)>& step,
            const QList<CModalScript::Step>& nested = {}, const QString& target = QString(),
            const QString& icon = QString(), bool newItem = false) {
        // The previous dialog is destroyed here. Whatever a test still needs from it has to be
        // checked or copied before the next `Run`.
        m_dialog = std::make_unique<CLinkDlg>();
        // Decides the window title, among other things: the tests expect "Link" for a new item and
        // "Edit Menu Item" for an existing one.
        m_dialog->m_bNewItem = newItem ? 1 : 0;
        // A plain pointer: the fixture keeps ownership, and the site must stay in place while the
        // dialog uses it.
        m_dialog->m_pSiteStructure = m_site.get();
        // A link text is needed for OK to be enabled, so each run starts with one. Tests about the
        // text build on it: "Link" plus typed " more" gives "Link more".
        m_dialog->m_strText = QStringLiteral("Link");
        m_dialog->m_strURL = url;
        m_dialog->m_strTarget = target;
        m_dialog->m_strIcon = icon;
        CModalScript script;
        // Queued first because the link dialog is the first to open; the cast relies on that
        // order. Capturing by reference is enough, since the steps run while DoModal below is
        // still on the stack.
        script.Then([&](QDialog& d) { step(static_cast<CLinkDlg&>(d)); });
        for (const CModalScript::Step& s : nested) {
            script.Then(s);
        }
        // Control stays in here while the dialog is up. The step therefore has to end the dialog
        // itself, through OK, a key or done(), and nested steps have to end theirs.
        const int result = m_dialog->DoModal();
        ExpectScriptDone(script);
        return result;
    }

    // Reads one history entry in its raw stored form, including the closing "|". An entry that
    // does not exist reads as an empty string, which the tests use to show that nothing was added
    // at that index.
    static QString History(int i) {
        return Profile(QStringLiteral("URL_History"), QStringLiteral("URL_History%1").arg(i))
            .toString();
    }

    // Declared before `m_dialog` so that it is destroyed after it: members go in reverse order,
    // and the dialog holds a plain pointer to this site.
    std::unique_ptr<CXmlDocument> m_site;
    std::unique_ptr<CLinkDlg> m_dialog;
};

// One row of the table below: a stored address and what `Read` should report for it. `bookmark`
// follows the same convention as in `Shown`, "-" for no selection and "" for the empty entry.
struct StoredUrlCase {
    const char* url;
    const char* kind;
    const char* label;
    const char* place;
    const char* text;
    const char* bookmark;
    bool bookmarkEnabled;
    bool targetEnabled;
};

// The exact entries of the "Link To:" list. They serve both to pick a kind and to compare the kind
// shown, so they must match the dialog's wording to the letter.
const char* const kExternal = "External web address";
const char* const kPageKind = "Page in this project";
const char* const kEmail = "Email address";
const char* const kFileKind = "File";
const char* const kSmartKind = "Smart link";

// Two rows are easy to misread. "./about.html#team" shows "about", the file's base name, whereas
// an address stored as "about.html" shows the page's name "About". "./gone.html" and "#" both have
// the bookmark list enabled, but the first has nothing selected ("-") and the second has the empty
// entry selected ("").
TEST_F(LinkDlgTest, AStoredUrlOpensAsItsKindWithItsControls) {
    // Which address opens as which kind is LinkDlgStateTest's table; here one
    // address of each kind, and the two states the widgets could show wrongly
    // on their own: a label that disagrees with the place shown, and the empty
    // bookmark entry as against none.
    const StoredUrlCase cases[] = {
        {"http://example.com/a", kExternal, "&URL:", "url", "http://example.com/a", "-", false,
         true},
        {"mailto:info@example.com", kEmail, "T&o:", "url", "mailto:info@example.com", "-", false,
         false},
        {"file:///srv/price list.pdf", kFileKind, "Filename:", "file", "/srv/price list.pdf", "-",
         false, true},
        // "About" has the bookmarks "team" and "history".
        {"./about.html#team", kPageKind, "&Page:", "page", "about", "team", true, true},
        {"smartlink://next", kSmartKind, "Type:", "smart", "Next Page", "-", false, true},
        // A page no longer in the site: the URL list with the label "&Page:".
        {"./gone.html", kExternal, "&Page:", "url", "./gone.html", "-", true, true},
        {"#", kPageKind, "&Page:", "page", "Click 'Select' to choose a page", "", true, true},
    };
    for (const StoredUrlCase& c : cases) {
        SCOPED_TRACE(c.url);
        // A new dialog for each row, so no row sees widget state left by the one before. Ending
        // with Cancel also keeps the external address in the table out of the history.
        Run(QString::fromUtf8(c.url), [&](CLinkDlg& d) {
            const Shown s = Read(d);
            EXPECT_EQ(s.kind, QString::fromUtf8(c.kind));
            EXPECT_EQ(s.label, QString::fromUtf8(c.label));
            EXPECT_EQ(s.place, QString::fromUtf8(c.place));
            EXPECT_EQ(s.text, QString::fromUtf8(c.text));
            EXPECT_EQ(s.bookmark, QString::fromUtf8(c.bookmark));
            EXPECT_EQ(s.bookmarkEnabled, c.bookmarkEnabled);
            EXPECT_EQ(s.targetEnabled, c.targetEnabled);
            // The value box takes input only for another window or frame.
            EXPECT_FALSE(s.valueEnabled);
            EXPECT_TRUE(s.okEnabled);
            // `Run` was called without `newItem`, so this is the title for an existing link.
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Edit Menu Item"));
            d.done(IDCANCEL);
        });
    }
}

TEST_F(LinkDlgTest, ThePageLinksBookmarksAreThoseOfItsPageSortedAfterAnEmptyEntry) {
    Run(QStringLiteral("./about.html#team"), [](CLinkDlg& d) {
        EXPECT_EQ(Entries(Item<QComboBox>(d, IDC_BOOKMARK)),
                  (QStringList{QString(), QStringLiteral("history"), QStringLiteral("team")}));
        d.done(IDCANCEL);
    });
    // An address outside the site has no page of its own to take bookmarks from. The list is then
    // the one that choosing "Shoes" in the picker gives as well, not an empty one.
    Run(QStringLiteral("http://example.com"), [](CLinkDlg& d) {
        EXPECT_EQ(Entries(Item<QComboBox>(d, IDC_BOOKMARK)),
                  (QStringList{QString(), QStringLiteral("Sizes"), QStringLiteral("top")}));
        d.done(IDCANCEL);
    });
}

TEST_F(LinkDlgTest, ANewLinkStartsAsAnExternalAddressInTheSameWindow) {
    // `newItem` is the last parameter, so the defaults before it have to be spelled out at the end
    // of this call.
    Run(
        QString(),
        [](CLinkDlg& d) {
            const Shown s = Read(d);
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Link"));
            EXPECT_EQ(Item<QLineEdit>(d, IDC_LINK_TEXT)->text(), QStringLiteral("Link"));
            EXPECT_EQ(s.kind, QString::fromUtf8(kExternal));
            EXPECT_EQ(s.place, QStringLiteral("url"));
            // The empty stored address is replaced by the bare scheme to type after. OK is enabled
            // all the same, as the checks below show: the dialog does not wait for a complete
            // address.
            EXPECT_EQ(s.text, QStringLiteral("http://"));
            EXPECT_EQ(s.targetKind, QStringLiteral("Open in the same browser window"));
            EXPECT_FALSE(s.valueEnabled);
            EXPECT_TRUE(s.okEnabled);
            EXPECT_EQ(Item<QComboBox>(d, IDC_ICON_LIST)->currentText(), QStringLiteral("(None)"));
            d.done(IDCANCEL);
        },
        {}, QString(), QString(), true);
}

TEST_F(LinkDlgTest, TheTargetOpensAsItsKind) {
    struct Case {
        const char* target;
        const char* kind;
        bool valueEnabled;
    } cases[] = {
        // One target of each kind: which opens as which is LinkDlgStateTest's.
        {"", "Open in the same browser window", false},
        {"_Blank", "Open in a new browser window", false},
        {"frame2", "Open in another window or frame", true},
    };
    // "_Blank" checks that the reserved name is recognised whatever its case; a comparison by
    // exact case would open it as a frame name and enable the value box.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Run(
            QStringLiteral("http://example.com"),
            [&](CLinkDlg& d) {
                const Shown s = Read(d);
                EXPECT_EQ(s.targetKind, QString::fromUtf8(c.kind));
                EXPECT_EQ(s.valueEnabled, c.valueEnabled);
                // Opening does not rewrite the target: "_Blank" keeps its capital, and an empty
                // target stays empty although it opens as the same-window kind.
                EXPECT_EQ(s.value, QString::fromUtf8(c.target));
                d.done(IDCANCEL);
            },
            {}, QString::fromUtf8(c.target));
    }
}

// Choosing a kind by hand writes a value, unlike opening a stored target. The entries by index are
// 0 for the same window, 1 for a new window and 2 for another window or frame.
TEST_F(LinkDlgTest, ChoosingATargetKindSetsTheValue) {
    const int result = Run(
        QStringLiteral("http://example.com"),
        [](CLinkDlg& d) {
            auto* kind = Item<QComboBox>(d, IDC_TARGET_KIND);
            // The stored "frame2" already opens as this kind, yet picking the kind again clears
            // the value, so that a new name can be typed.
            Pick(kind, 2);
            EXPECT_TRUE(Item(d, IDC_TARGET)->isEnabled());
            EXPECT_EQ(Item<QComboBox>(d, IDC_TARGET)->currentText(), QString());
            Pick(kind, 1);
            EXPECT_FALSE(Item(d, IDC_TARGET)->isEnabled());
            EXPECT_EQ(Item<QComboBox>(d, IDC_TARGET)->currentText(), QStringLiteral("_blank"));
            // The same window is written out as "_self" here, while a target that was stored empty
            // opens as the same kind with an empty value. Both forms have to be understood when a
            // link is read back.
            Pick(kind, 0);
            EXPECT_EQ(Item<QComboBox>(d, IDC_TARGET)->currentText(), QStringLiteral("_self"));
            Item<QAbstractButton>(d, IDOK)->click();
        },
        {}, QStringLiteral("frame2"));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_dialog->m_strTarget, QStringLiteral("_self"));
}

TEST_F(LinkDlgTest, ATypedFrameNameIsTheTarget) {
    Run(QStringLiteral("http://example.com"), [](CLinkDlg& d) {
        // The kind has to come first: the value box is disabled for the other two kinds and would
        // take no typing.
        Pick(Item<QComboBox>(d, IDC_TARGET_KIND), 2);
        QTest::keyClicks(Item<QComboBox>(d, IDC_TARGET), QStringLiteral("menuframe"));
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strTarget, QStringLiteral("menuframe"));
}

TEST_F(LinkDlgTest, SwitchingTheKindSetsTheAddressTheTargetAndTheFocus) {
    Run(
        QStringLiteral("./about.html#team"),
        [](CLinkDlg& d) {
            auto* linkTo = Item<QComboBox>(d, IDC_LINK_TO);
            PickText(linkTo, QString::fromUtf8(kEmail));
            Shown s = Read(d);
            EXPECT_EQ(s.place, QStringLiteral("url"));
            EXPECT_EQ(s.label, QStringLiteral("T&o:"));
            EXPECT_EQ(s.text, QStringLiteral("mailto:"));
            // The link came in with the target "_blank". An email link has no use for a target, so
            // the switch drops it and disables the list.
            EXPECT_EQ(s.targetKind, QStringLiteral("Open in the same browser window"));
            EXPECT_EQ(s.value, QString());
            EXPECT_FALSE(s.targetEnabled);
            // The empty entry is selected here, whereas a stored mailto link opens with nothing
            // selected ("-"). Switching kinds and opening a link do not leave the list in the same
            // state.
            EXPECT_EQ(s.bookmark, QString());
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_URL));

            PickText(linkTo, QString::fromUtf8(kPageKind));
            s = Read(d);
            EXPECT_EQ(s.place, QStringLiteral("page"));
            // The way back to a page does not restore "about": the address was replaced when the
            // email kind was chosen, so the user has to select a page again.
            EXPECT_EQ(s.text, kPrompt);
            EXPECT_TRUE(s.bookmarkEnabled);
            EXPECT_TRUE(s.targetEnabled);
            // With no page chosen the next thing to do is to select one, so the focus goes to the
            // button and not to the page field.
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_SELECT));

            PickText(linkTo, QString::fromUtf8(kFileKind));
            s = Read(d);
            EXPECT_EQ(s.place, QStringLiteral("file"));
            EXPECT_EQ(s.label, QStringLiteral("Filename:"));
            EXPECT_FALSE(s.bookmarkEnabled);

            // Anything without "./" becomes "http://".
            PickText(linkTo, QString::fromUtf8(kExternal));
            s = Read(d);
            EXPECT_EQ(s.place, QStringLiteral("url"));
            EXPECT_EQ(s.label, QStringLiteral("&URL:"));
            EXPECT_EQ(s.text, QStringLiteral("http://"));
            d.done(IDCANCEL);
        },
        {}, QStringLiteral("_blank"));
}

TEST_F(LinkDlgTest, SwitchingToExternalKeepsARelativeAddress) {
    Run(QStringLiteral("./gone.html"), [](CLinkDlg& d) {
        // The link already opened as this kind, but with the label "&Page:" because of its "./"
        // address. Choosing the kind explicitly keeps the address and changes just the label.
        PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(kExternal));
        EXPECT_EQ(Read(d).text, QStringLiteral("./gone.html"));
        EXPECT_EQ(Read(d).label, QStringLiteral("&URL:"));
        d.done(IDCANCEL);
    });
}

TEST_F(LinkDlgTest, APageLinkWithoutAChosenPageIsStoredEmpty) {
    const int result = Run(QStringLiteral("http://example.com"), [](CLinkDlg& d) {
        PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(kPageKind));
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_dialog->m_strURL, QString());
}

TEST_F(LinkDlgTest, SelectOpensThePickerAtThePageAndTakesItsChoiceAndBookmarks) {
    // Lives outside both steps because the picker's step fills it, and it is compared after `Run`
    // has returned.
    QString preselected;
    const int result =
        Run(QStringLiteral("./about.html"),
            [](CLinkDlg& d) {
                // The picker runs modally inside this click, and the nested step below picks
                // "Shoes" and closes it. When click() returns, the choice has been applied and can
                // be read at once.
                Item<QAbstractButton>(d, IDC_SELECT)->click();
                Shown s = Read(d);
                EXPECT_EQ(s.kind, QString::fromUtf8(kPageKind));
                EXPECT_EQ(s.text, QStringLiteral("Shoes"));
                // A newly chosen page starts on the empty bookmark entry, so the link points at
                // the page itself until a bookmark is picked.
                EXPECT_EQ(s.bookmark, QString());
                EXPECT_EQ(Entries(Item<QComboBox>(d, IDC_BOOKMARK)),
                          (QStringList{QString(), QStringLiteral("Sizes"), QStringLiteral("top")}));
                PickText(Item<QComboBox>(d, IDC_BOOKMARK), QStringLiteral("Sizes"));
                Item<QAbstractButton>(d, IDOK)->click();
            },
            {[&](QDialog& picker) {
                auto* tree = Item<QTreeWidget>(picker, IDC_PAGE_TREE);
                ASSERT_TRUE(tree && tree->currentItem());
                // Taken before the selection is changed below, since it is to show where the
                // picker opened.
                preselected = tree->currentItem()->text(0);
                // MatchRecursive is needed to find pages inside folders; without it findItems
                // looks at the top-level items alone.
                const QList<QTreeWidgetItem*> shoes =
                    tree->findItems(QStringLiteral("Shoes"), Qt::MatchRecursive);
                ASSERT_EQ(shoes.size(), 1);
                tree->setCurrentItem(shoes[0]);
                Item<QAbstractButton>(picker, IDOK)->click();
            }});
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(preselected, QStringLiteral("About"));
    // The page's own "url" value is stored, without the "./" that the old address had, followed by
    // "#" and the chosen bookmark.
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("products/shoes.html#Sizes"));
}

// Picks `page` in the page picker, then OK there.
CModalScript::Step PickInPicker(const QString& page, QString* preselected = nullptr) {
    // Captures by value because the step runs after this function has returned. `preselected` is
    // copied as a pointer, so the string it points to must live until `Run` is done.
    return [=](QDialog& picker) {
        auto* tree = Item<QTreeWidget>(picker, IDC_PAGE_TREE);
        ASSERT_TRUE(tree);
        // Has to happen before setCurrentItem below, which would replace the selection the picker
        // opened with.
        if (preselected) {
            *preselected = tree->currentItem() ? tree->currentItem()->text(0) : QString();
        }
        const QList<QTreeWidgetItem*> found = tree->findItems(page, Qt::MatchRecursive);
        // The name must be unique in the whole tree. A page that shares its name with another one
        // needs a step of its own that tells them apart, as in the "Overview" test.
        ASSERT_EQ(found.size(), 1);
        tree->setCurrentItem(found[0]);
        Item<QAbstractButton>(picker, IDOK)->click();
    };
}

TEST_F(LinkDlgTest, APickedPageAndBookmarkReopenAsThatPageAndBookmark) {
    Run(
        QString(),
        [](CLinkDlg& d) {
            PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(kPageKind));
            Item<QAbstractButton>(d, IDC_SELECT)->click();
            // The entry exists by now because the click above returned with the bookmarks of
            // "About" loaded into the list.
            PickText(Item<QComboBox>(d, IDC_BOOKMARK), QStringLiteral("history"));
            Item<QAbstractButton>(d, IDOK)->click();
        },
        {PickInPicker(QStringLiteral("About"))}, QString(), QString(), true);
    // Stored as the picker gives it: the page's "url".
    const QString stored = m_dialog->m_strURL;
    EXPECT_EQ(stored, QStringLiteral("about.html#history"));

    QString preselected;
    // `stored` is a copy for a reason: `Run` takes the address by reference and destroys the old
    // dialog before reading it, so passing `m_dialog->m_strURL` directly would leave a dangling
    // reference.
    Run(stored,
        [](CLinkDlg& d) {
            const Shown s = Read(d);
            EXPECT_EQ(s.kind, QString::fromUtf8(kPageKind));
            EXPECT_EQ(s.label, QStringLiteral("&Page:"));
            EXPECT_EQ(s.place, QStringLiteral("page"));
            EXPECT_EQ(s.text, QStringLiteral("About"));
            EXPECT_EQ(s.bookmark, QStringLiteral("history"));
            EXPECT_TRUE(s.bookmarkEnabled);
            // Its own bookmarks, not the current page's.
            EXPECT_EQ(Entries(Item<QComboBox>(d, IDC_BOOKMARK)),
                      (QStringList{QString(), QStringLiteral("history"), QStringLiteral("team")}));
            // Picking it again keeps the page; the picker opens at it.
            PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(kPageKind));
            EXPECT_EQ(Read(d).text, QStringLiteral("About"));
            Item<QAbstractButton>(d, IDC_SELECT)->click();
            Item<QAbstractButton>(d, IDOK)->click();
        },
        {PickInPicker(QStringLiteral("About"), &preselected)});
    EXPECT_EQ(preselected, QStringLiteral("About"));
    // Choosing the page again gives the first, empty bookmark entry.
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("about.html"));
}

TEST_F(LinkDlgTest, SelectOpensThePickerAtTheLinkedPageWhereOthersShareItsName) {
    // Both pages are called "Overview", and the one in "Lamps" comes first. A picker that looked
    // for the linked page by name would stop there; just the "url" leads to "Chairs". The site is
    // replaced before `Run`, which passes its pointer to the dialog.
    m_site = ParseSite(QStringLiteral(
        "<site><folder name=\"Lamps\"><page name=\"Overview\" url=\"lamps/index.html\"/>"
        "</folder><folder name=\"Chairs\"><page name=\"Overview\" url=\"chairs/index.html\">"
        "<bookmark name=\"prices\"/></page></folder></site>"));
    QString folder;
    Run(QStringLiteral("chairs/index.html#prices"),
        [](CLinkDlg& d) {
            // The "Lamps" page has no bookmarks, so "prices" shows that the link itself was
            // matched to the "Chairs" page, before the picker comes into play.
            EXPECT_EQ(Read(d).bookmark, QStringLiteral("prices"));
            Item<QAbstractButton>(d, IDC_SELECT)->click();
            d.done(IDCANCEL);
        },
        {[&](QDialog& picker) {
            QTreeWidgetItem* current = Item<QTreeWidget>(picker, IDC_PAGE_TREE)->currentItem();
            // A top-level item has no parent, so this is checked before the folder's name is read.
            // The item's own text cannot tell the two pages apart.
            ASSERT_TRUE(current && current->parent());
            EXPECT_EQ(current->text(0), QStringLiteral("Overview"));
            folder = current->parent()->text(0);
            picker.done(IDCANCEL);
        }});
    EXPECT_EQ(folder, QStringLiteral("Chairs"));
}

TEST_F(LinkDlgTest, AfterThePickerTheFocusIsOnOkOrOnTheBookmarks) {
    // "Home" has no bookmarks: Return then confirms the link.
    EXPECT_EQ(Run(QStringLiteral("./about.html"),
                  [](CLinkDlg& d) {
                      Item<QAbstractButton>(d, IDC_SELECT)->click();
                      EXPECT_EQ(d.focusWidget(), Item(d, IDOK));
                      // Sent to whichever widget has the focus, not to OK by name, so that the
                      // result below depends on where the focus really went.
                      QTest::keyClick(d.focusWidget(), Qt::Key_Return);
                  },
                  {PickInPicker(QStringLiteral("Home"))}),
              IDOK);
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("index.html"));

    Run(QStringLiteral("./about.html"),
        [](CLinkDlg& d) {
            Item<QAbstractButton>(d, IDC_SELECT)->click();
            // "Shoes" does have bookmarks, so the likely next step is to choose one and the focus
            // goes to that list, not to OK.
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_BOOKMARK));
            d.done(IDCANCEL);
        },
        {PickInPicker(QStringLiteral("Shoes"))});
}

TEST_F(LinkDlgTest, AnEmailAddressTypedAfterChoosingTheKindIsStoredWithMailto) {
    Run(
        QString(),
        [](CLinkDlg& d) {
            PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(kEmail));
            QLineEdit* edit = Item<QComboBox>(d, IDC_URL)->lineEdit();
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_URL));
            EXPECT_FALSE(edit->hasSelectedText());
            QTest::keyClicks(edit, QStringLiteral("hello@bakery.example"));
            EXPECT_EQ(edit->text(), QStringLiteral("mailto:hello@bakery.example"));
            // The kind chosen again changes nothing typed.
            PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(kEmail));
            EXPECT_EQ(edit->text(), QStringLiteral("mailto:hello@bakery.example"));
            Item<QAbstractButton>(d, IDOK)->click();
        },
        {}, QString(), QString(), true);
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("mailto:hello@bakery.example"));

    // Typed over the scheme: OK puts it back.
    Run(QStringLiteral("mailto:old@bakery.example"), [](CLinkDlg& d) {
        QLineEdit* edit = Item<QComboBox>(d, IDC_URL)->lineEdit();
        edit->selectAll();
        QTest::keyClicks(edit, QStringLiteral("hello@bakery.example"));
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("mailto:hello@bakery.example"));
    // Neither entered the address history.
    EXPECT_EQ(History(0), QString());
}

TEST_F(LinkDlgTest, OnlyExternalWebAddressesEnterTheHistory) {
    const struct {
        const char* url;
        bool entered;
    } rows[] = {
        {"mailto:hello@bakery.example", false},
        {"file:///srv/a.pdf", false},
        {"smartlink://next", false},
        {"about.html#team", false},
        {"http://shop.example/a|b", true},
    };
    // Index of the next history entry expected to be free. It grows only for rows that should be
    // entered.
    int count = 0;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        Run(QString::fromUtf8(row.url),
            [](CLinkDlg& d) { Item<QAbstractButton>(d, IDOK)->click(); });
        if (row.entered) {
            EXPECT_EQ(History(count++), QString::fromUtf8(row.url).replace(u'|', "||") + u'|');
        }
        // For a rejected row this shows that nothing was added. For an accepted one `count` has
        // already moved on, so it shows that just one entry was.
        EXPECT_EQ(History(count), QString());
    }
    // It comes back whole.
    Run(QStringLiteral("http://example.com"), [](CLinkDlg& d) {
        // The doubled bar is read back as one. The list holds the history alone; the address this
        // dialog was opened with is not among its entries.
        EXPECT_EQ(Entries(Item<QComboBox>(d, IDC_URL)),
                  QStringList{QStringLiteral("http://shop.example/a|b")});
        d.done(IDCANCEL);
    });
}

TEST_F(LinkDlgTest, AFileAddressWithoutSlashesOpensWithItsPathAndIsStoredUnchanged) {
    Run(QStringLiteral("file:C:/docs/guide.pdf"), [](CLinkDlg& d) {
        const Shown s = Read(d);
        EXPECT_EQ(s.kind, QString::fromUtf8(kFileKind));
        // Just "file:" is taken off for display, so the drive letter at the start of the path
        // stays intact.
        EXPECT_EQ(s.text, QStringLiteral("C:/docs/guide.pdf"));
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("file:C:/docs/guide.pdf"));
}

TEST_F(LinkDlgTest, TheAddressLabelIsNamedByWhatItReads) {
    Run(QStringLiteral("http://example.com"), [](CLinkDlg& d) {
        auto* label = Item<QLabel>(d, IDC_URL_LABEL);
        // The accessible name leaves out the "&" that marks the mnemonic in the label's text,
        // "&URL:" here.
        EXPECT_EQ(label->accessibleName(), QStringLiteral("URL:"));
        const struct {
            const char* kind;
            const char* name;
        } rows[] = {{kEmail, "To:"},
                    {kPageKind, "Page:"},
                    {kFileKind, "Filename:"},
                    {kSmartKind, "Type:"},
                    {kExternal, "URL:"}};
        // One label serves all kinds, so its name has to follow each switch. The external kind
        // comes last because the dialog opens with it; at the end of the list it is a real change
        // back.
        for (const auto& row : rows) {
            PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(row.kind));
            EXPECT_EQ(label->accessibleName(), QString::fromUtf8(row.name)) << row.kind;
        }
        d.done(IDCANCEL);
    });
}

TEST_F(LinkDlgTest, ACancelledPickerChangesNothing) {
    Run(QStringLiteral("./about.html#team"),
        [](CLinkDlg& d) {
            Item<QAbstractButton>(d, IDC_SELECT)->click();
            const Shown s = Read(d);
            EXPECT_EQ(s.text, QStringLiteral("about"));
            EXPECT_EQ(s.bookmark, QStringLiteral("team"));
            // OK and not Cancel, so that the stored address is checked too. It must keep its "./"
            // and its bookmark and not take on the form the picker would give.
            Item<QAbstractButton>(d, IDOK)->click();
        },
        {[](QDialog& picker) { picker.done(IDCANCEL); }});
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("./about.html#team"));
}

TEST_F(LinkDlgTest, ChoosingABookmarkSetsTheAnchorAndTheEmptyEntryCutsIt) {
    Run(QStringLiteral("./about.html#team"), [](CLinkDlg& d) {
        auto* bookmark = Item<QComboBox>(d, IDC_BOOKMARK);
        // The address of a page link is not shown; OK reports it.
        PickText(bookmark, QStringLiteral("history"));
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("./about.html#history"));

    // The empty entry removes the "#" together with the name, and leaves no bare "#" behind.
    Run(QStringLiteral("./about.html#team"), [](CLinkDlg& d) {
        Pick(Item<QComboBox>(d, IDC_BOOKMARK), 0);
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("./about.html"));

    // Choosing the empty entry where there is no anchor must leave the address as it is.
    Run(QStringLiteral("./about.html"), [](CLinkDlg& d) {
        Pick(Item<QComboBox>(d, IDC_BOOKMARK), 0);
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("./about.html"));
}

TEST_F(LinkDlgTest, BrowseTakesTheChosenFileAndOkStoresItAsAFileUrl) {
    const QString path = m_dir.filePath(QStringLiteral("new prices.pdf"));
    {
        // Creates an empty file for the file dialog to select. The inner block closes it before
        // the link dialog opens.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QStringList filters;
    // Starts as true so that the check at the end cannot pass unless the step has run and found
    // the option set.
    bool native = true;
    const int result = Run(QStringLiteral("file:///srv/old.pdf"),
                           [&](CLinkDlg& d) {
                               EXPECT_EQ(Read(d).text, QStringLiteral("/srv/old.pdf"));
                               Item<QAbstractButton>(d, IDC_BROWSE)->click();
                               EXPECT_EQ(Read(d).text, QFileInfo(path).absoluteFilePath());
                               Item<QAbstractButton>(d, IDOK)->click();
                           },
                           {[&](QDialog& dialog) {
                               auto* files = qobject_cast<QFileDialog*>(&dialog);
                               ASSERT_TRUE(files);
                               filters = files->nameFilters();
                               native = !files->testOption(QFileDialog::DontUseNativeDialog);
                               // The link dialog must be the parent, so that the file dialog stays
                               // in front of it and is modal to it.
                               EXPECT_EQ(files->parentWidget(), m_dialog.get());
                               files->selectFile(path);
                               // QFileDialog declares done() protected, while it is public in
                               // QDialog. The call through the base class is still virtual, so the
                               // file dialog's own version runs.
                               static_cast<QDialog*>(files)->done(IDOK);
                           }});
    EXPECT_EQ(result, IDOK);
    // "*": files without a dot in their name are offered too.
    EXPECT_EQ(filters, QStringList{QStringLiteral("All Files (*)")});
    EXPECT_FALSE(native);
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("file://") + QFileInfo(path).absoluteFilePath());
}

TEST_F(LinkDlgTest, ACancelledFileDialogKeepsTheFile) {
    Run(QStringLiteral("file:///srv/old.pdf"),
        [](CLinkDlg& d) {
            Item<QAbstractButton>(d, IDC_BROWSE)->click();
            Item<QAbstractButton>(d, IDOK)->click();
        },
        {[](QDialog& dialog) { dialog.done(IDCANCEL); }});
    // OK was clicked after the cancelled file dialog, so this checks that the old path is put
    // together again into the same address.
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("file:///srv/old.pdf"));
}

TEST_F(LinkDlgTest, TextAndIconReachTheFieldsAndAnEmptyTextDisablesOk) {
    const int result = Run(
        QStringLiteral("http://example.com"),
        [](CLinkDlg& d) {
            auto* text = Item<QLineEdit>(d, IDC_LINK_TEXT);
            text->selectAll();
            // Erases the selected "Link" and leaves the text empty, the one condition in these
            // tests that disables OK.
            QTest::keyClick(text, Qt::Key_Backspace);
            EXPECT_FALSE(Item(d, IDOK)->isEnabled());
            // Enter does not get past a disabled OK.
            QTest::keyClick(text, Qt::Key_Return);
            // Still being visible shows that Return did not close the dialog; the rest of the step
            // needs it open.
            EXPECT_TRUE(d.isVisible());
            QTest::keyClicks(text, QStringLiteral("Shop"));
            EXPECT_TRUE(Item(d, IDOK)->isEnabled());
            auto* icon = Item<CIconComboBox>(d, IDC_ICON_LIST);
            ASSERT_TRUE(icon);
            // The link was opened with "star", so getting "home" back proves that the choice
            // reached the field.
            PickText(icon, QStringLiteral("home"));
            Item<QAbstractButton>(d, IDOK)->click();
        },
        {}, QString(), QStringLiteral("star"));
    EXPECT_EQ(result, IDOK);
    EXPECT_EQ(m_dialog->m_strText, QStringLiteral("Shop"));
    EXPECT_EQ(m_dialog->m_strIcon, QStringLiteral("home"));
}

TEST_F(LinkDlgTest, TheStoredIconIsFoundByItsBeginningAndNoneClearsIt) {
    Run(
        QStringLiteral("http://example.com"),
        [](CLinkDlg& d) {
            auto* icon = Item<QComboBox>(d, IDC_ICON_LIST);
            // 636 names after "(None)".
            EXPECT_EQ(icon->count(), 637);
            // Compared by its beginning and without regard to case, since the stored "STAR" need
            // not be spelled like the entry it selects.
            EXPECT_TRUE(
                icon->currentText().startsWith(QStringLiteral("STAR"), Qt::CaseInsensitive));
            // "(None)" is a label and not an icon name: choosing it must store an empty string,
            // not this text.
            Pick(icon, 0);
            Item<QAbstractButton>(d, IDOK)->click();
        },
        {}, QString(), QStringLiteral("STAR"));
    EXPECT_EQ(m_dialog->m_strIcon, QString());
    // An icon name that matches no entry falls back to "(None)" on display. The step cancels, so
    // this says nothing about what OK would store.
    Run(
        QStringLiteral("http://example.com"),
        [](CLinkDlg& d) {
            EXPECT_EQ(Item<QComboBox>(d, IDC_ICON_LIST)->currentText(), QStringLiteral("(None)"));
            d.done(IDCANCEL);
        },
        {}, QString(), QStringLiteral("no-such-icon"));
}

TEST_F(LinkDlgTest, OkOffersTheTypedAddressToTheHistory) {
    Run(QStringLiteral("http://example.com"), [](CLinkDlg& d) {
        auto* url = Item<QComboBox>(d, IDC_URL);
        url->lineEdit()->selectAll();
        QTest::keyClicks(url->lineEdit(), QStringLiteral("http://shop.example/lamps"));
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("http://shop.example/lamps"));
    EXPECT_EQ(History(0), QStringLiteral("http://shop.example/lamps|"));

    // The next dialog lists it; Cancel offers nothing.
    Run(QStringLiteral("http://example.com"), [](CLinkDlg& d) {
        auto* url = Item<CHistoryComboBox>(d, IDC_URL);
        ASSERT_TRUE(url);
        EXPECT_EQ(Entries(url), QStringList{QStringLiteral("http://shop.example/lamps")});
        // The address being edited stands in the edit field alone and is not added to the list by
        // opening the dialog.
        EXPECT_EQ(url->currentText(), QStringLiteral("http://example.com"));
        // Changes the address before cancelling, so there is something new that the history would
        // have picked up had Cancel offered it.
        url->setEditText(QStringLiteral("http://cancelled.example"));
        d.done(IDCANCEL);
    });
    EXPECT_EQ(History(1), QString());
}

TEST_F(LinkDlgTest, ASmartLinkIsComposedFromItsTypeAndAnUnknownOnePassesThrough) {
    Run(QStringLiteral("http://example.com"), [](CLinkDlg& d) {
        PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(kSmartKind));
        const Shown s = Read(d);
        EXPECT_EQ(s.place, QStringLiteral("smart"));
        EXPECT_EQ(s.label, QStringLiteral("Type:"));
        // The entries are compared with their order and exact spelling. The space at the end of
        // "Previous Page " belongs to the entry; trimming it here breaks the comparison.
        EXPECT_EQ(
            Entries(Item<QComboBox>(d, IDC_SMART_LINK)),
            (QStringList{QStringLiteral("Parent Page"), QStringLiteral("Child Page"),
                         QStringLiteral("Next Page"), QStringLiteral("Previous Page "),
                         QStringLiteral("Back"), QStringLiteral("Close the current browser window"),
                         QStringLiteral("Print the current page"), QStringLiteral("Reload Page")}));
        PickText(Item<QComboBox>(d, IDC_SMART_LINK), QStringLiteral("Print the current page"));
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("smartlink://print"));

    Run(QStringLiteral("smartlink://child"), [](CLinkDlg& d) {
        PickText(Item<QComboBox>(d, IDC_SMART_LINK), QStringLiteral("Back"));
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("smartlink://back"));

    Run(QStringLiteral("smartlink://sideways"), [](CLinkDlg& d) {
        // No entry stands for "sideways", so nothing is selected. OK then has no type to compose
        // an address from and must hand back the original one.
        EXPECT_EQ(Item<QComboBox>(d, IDC_SMART_LINK)->currentIndex(), -1);
        Item<QAbstractButton>(d, IDOK)->click();
    });
    EXPECT_EQ(m_dialog->m_strURL, QStringLiteral("smartlink://sideways"));
}

TEST_F(LinkDlgTest, EveryControlIsReachedByTabAndNamed) {
    Run(QStringLiteral("./about.html#team"), [](CLinkDlg& d) {
        QList<QWidget*> expected;
        for (QWidget* w : d.GetControls()) {
            // Keeps what Tab can stop at in the present state. The page kind hides the URL, file
            // and smart link widgets, so they are left out here.
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) {
                expected << w;
            }
            // Controls with the id 0 are exempt from needing an accessible name.
            if (GetDlgCtrlID(w) != 0) {
                EXPECT_FALSE(w->accessibleName().isEmpty()) << GetDlgCtrlID(w);
            }
        }
        EXPECT_EQ(Item(d, IDC_PAGE)->accessibleName(), QStringLiteral("Page:"));
        EXPECT_EQ(Item(d, IDC_BOOKMARK)->accessibleName(), QStringLiteral("Bookmark:"));
        QList<QWidget*> reached;
        // The walk starts wherever the dialog put the focus on opening, so that must be the first
        // expected control. Taking as many steps as there are expected controls keeps the loop
        // finite, and an unexpected extra stop shifts the list and fails the comparison.
        for (int i = 0; i < expected.size() && d.focusWidget(); ++i) {
            QWidget* focus = d.focusWidget();
            // The focus can be on a widget inside a listed control, so this climbs to the control
            // itself. If none is found, a null pointer is recorded and the comparison below fails.
            while (focus && !d.GetControls().contains(focus)) {
                focus = focus->parentWidget();
            }
            reached << focus;
            QTest::keyClick(d.focusWidget(), Qt::Key_Tab);
        }
        EXPECT_EQ(reached, expected);
        d.done(IDCANCEL);
    });
}

TEST_F(LinkDlgTest, MnemonicsReachTheControlsTheirLabelsNameAsTheKindChanges) {
    bool pickerOpened = false;
    // Tells by the window title that it was the page picker that opened, then cancels it so that
    // the link stays as it was.
    const CModalScript::Step picker = [&](QDialog& d) {
        pickerOpened = d.windowTitle() == QStringLiteral("Select Page");
        d.done(IDCANCEL);
    };
    Run(QStringLiteral("./about.html"),
        [&](CLinkDlg& d) {
            // Qt delivers mnemonics to the active window, so the dialog has to be active before
            // the first Alt key.
            Activate(d);
            // The keys go to the dialog and not to a control, so it is the label's mnemonic that
            // decides where the focus ends up.
            QTest::keyClick(&d, Qt::Key_M, Qt::AltModifier);
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_BOOKMARK));
            QTest::keyClick(&d, Qt::Key_X, Qt::AltModifier);
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_LINK_TEXT));
            QTest::keyClick(&d, Qt::Key_T, Qt::AltModifier);
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_TARGET_KIND));
            // "&Page:" reaches the page field, the URL list being hidden.
            QTest::keyClick(&d, Qt::Key_P, Qt::AltModifier);
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_PAGE));
            // The button's own mnemonic clicks it: the page picker opens.
            QTest::keyClick(&d, Qt::Key_S, Qt::AltModifier);
            EXPECT_TRUE(pickerOpened);

            QTest::keyClick(&d, Qt::Key_L, Qt::AltModifier);
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_LINK_TO));
            PickText(Item<QComboBox>(d, IDC_LINK_TO), QString::fromUtf8(kEmail));
            // Choosing the email kind has already put the focus on the URL list. Moving it away
            // first makes sure that Alt+O, from the label "T&o:", is what brings it back.
            QTest::keyClick(&d, Qt::Key_X, Qt::AltModifier);
            QTest::keyClick(&d, Qt::Key_O, Qt::AltModifier);
            EXPECT_EQ(d.focusWidget(), Item(d, IDC_URL));
            d.done(IDCANCEL);
        },
        {picker});
}

TEST_F(LinkDlgTest, EnterIsOkAndEscapeIsCancel) {
    EXPECT_EQ(Run(QStringLiteral("http://example.com"),
                  [](CLinkDlg& d) {
                      // Puts the cursor behind "Link" and clears any selection, so that " more" is
                      // added and does not replace the text.
                      QTest::keyClick(Item(d, IDC_LINK_TEXT), Qt::Key_End);
                      QTest::keyClicks(Item(d, IDC_LINK_TEXT), QStringLiteral(" more"));
                      QTest::keyClick(Item(d, IDC_LINK_TEXT), Qt::Key_Return);
                  }),
              IDOK);
    EXPECT_EQ(m_dialog->m_strText, QStringLiteral("Link more"));
    // `Run` starts over with a new dialog, so the typed " more" plays no part here; just the
    // result of Escape is checked.
    EXPECT_EQ(Run(QStringLiteral("http://example.com"),
                  [](CLinkDlg& d) { QTest::keyClick(Item(d, IDC_LINK_TEXT), Qt::Key_Escape); }),
              IDCANCEL);
}

}  // namespace
