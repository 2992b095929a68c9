/*
 * Checks the logic of the link dialog without opening a window. CLinkDlgState keeps its stored
 * fields, such as m_strURL, apart from the control values in Ctl(), and the tests act as the
 * dialog by writing a control value and then calling the matching handler. OnInitDialog runs after
 * the fields and the site are set, since it sorts the address into one of five kinds and fills the
 * controls from it. Typed values reach the fields when a handler exchanges them or when OnOK
 * accepts. A request for focus is handed out once and is gone after that.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "editor/LinkDlgState.h"
#include "editor/SiteSearch.h"
#include "tests/editor/SiteFixtures.h"

namespace {

using S = CLinkDlgState;

// Stands in strPage while no page name is known, for instance for "#top" or just after a switch to
// a page link.
const QString kPrompt = QStringLiteral("Click 'Select' to choose a page");

// The groups that share one place in the dialog, as far as they are shown.
QString VisibleGroups(const S::Controls& c) {
    // The names are joined by "+", so two groups shown at once read "url+file" and fail any
    // comparison with a single name. Where only one control of a pair is visible the result is
    // "page?" or "file?", which gives away a half-finished switch.
    QStringList groups;
    if (c.IsVisible(IDC_URL)) {
        groups << "url";
    }
    if (c.IsVisible(IDC_PAGE) || c.IsVisible(IDC_SELECT)) {
        groups << (c.IsVisible(IDC_PAGE) && c.IsVisible(IDC_SELECT) ? "page" : "page?");
    }
    if (c.IsVisible(IDC_FILE) || c.IsVisible(IDC_BROWSE)) {
        groups << (c.IsVisible(IDC_FILE) && c.IsVisible(IDC_BROWSE) ? "file" : "file?");
    }
    if (c.IsVisible(IDC_SMART_LINK)) {
        groups << "smart";
    }
    return groups.join(u'+');
}

QString SelectedBookmark(const S::Controls& c) {
    return c.nBookmark < 0 ? QStringLiteral("<none>") : c.aBookmarks.value(c.nBookmark);
}

class LinkDlgStateTest : public ::testing::Test {
protected:
    // A null site stands for the sample. The state keeps a plain pointer to the site, so a
    // document passed in must live as long as the state returned.
    S Open(const QString& url, const QString& target = QString(), CXmlDocument* site = nullptr,
           const QString& text = QStringLiteral("Link")) {
        S state;
        state.m_pSiteStructure = site ? site : sample.get();
        state.m_strText = text;
        state.m_strURL = url;
        state.m_strTarget = target;
        state.OnInitDialog();
        return state;
    }

    // The user picks entry `index` of a list and the dialog forwards it.
    static void PickLinkTo(S& state, int index) {
        // The entry is set before the call, because the handler learns from the control what was
        // picked.
        state.Ctl().nLinkTo = index;
        state.OnLinkToChange();
    }
    static void PickBookmark(S& state, const QString& entry) {
        // Looked up by text, as the list is sorted and positions differ from page to page. An
        // empty text finds the empty entry at 0. An unknown text gives -1, and the ASSERT then
        // returns before the handler runs.
        state.Ctl().nBookmark = int(state.Ctl().aBookmarks.indexOf(entry));
        ASSERT_GE(state.Ctl().nBookmark, 0) << entry.toStdString();
        state.OnBookmarkChange();
    }

    std::unique_ptr<CXmlDocument> sample = ParseSite(kSampleSite);
    // No page is marked as the current one here, so "#team" finds nothing although the only page
    // has a bookmark of that name.
    std::unique_ptr<CXmlDocument> bare =
        ParseSite(QStringLiteral("<site><page name=\"About\" url=\"about.html\">"
                                 "<bookmark name=\"team\"/></page></site>"));
};

TEST_F(LinkDlgStateTest, StoredUrlsOpenAsTheirKind) {
    enum Site { kSample, kBare };
    struct Row {
        const char* url;
        Site site;
        // Index in the "Link To:" list: 0 external web address, 1 page, 2 email address, 3 file, 4
        // smart link.
        int kind;
        const char* label;
        const char* group;
        const char* bookmark;
        // True in exactly the rows labelled "&Page:", including addresses of pages no longer in
        // the site, which open as kind 0.
        bool bookmarkEnabled;
        // False for email links only.
        bool targetEnabled;
        const char* page;  // what 434 holds, shown or not
        const char* file;
        // Index in the list of smart link types: 0 where the link is of another kind, -1 where the
        // type is not known.
        int smart;
    };
    const char* const P = "Click 'Select' to choose a page";
    const Row rows[] = {
        // New link: an external web address prefilled with "http://".
        {"", kSample, 0, "&URL:", "url", "", false, true, P, "", 0},
        {"", kBare, 0, "&URL:", "url", "<none>", false, true, P, "", 0},
        {"http://example.com/a#top", kSample, 0, "&URL:", "url", "<none>", false, true, "", "", 0},
        {"HTTPS://EXAMPLE.COM", kSample, 0, "&URL:", "url", "<none>", false, true, "", "", 0},
        {":", kSample, 0, "&URL:", "url", "<none>", false, true, "", "", 0},
        {"mailto:info@example.com", kSample, 2, "T&o:", "url", "<none>", false, false, "", "", 0},
        {"MailTo:X@Y.Z", kSample, 2, "T&o:", "url", "<none>", false, false, "", "", 0},
        {"MAILTO:info@example.com", kSample, 2, "T&o:", "url", "<none>", false, false, "", "", 0},
        {"file://C:/docs/a b.pdf", kSample, 3, "Filename:", "file", "<none>", false, true, "",
         "C:/docs/a b.pdf", 0},
        {"file://", kSample, 3, "Filename:", "file", "<none>", false, true, "", "", 0},
        {"FILE://C:/x.txt", kSample, 3, "Filename:", "file", "<none>", false, true, "", "C:/x.txt",
         0},
        {"smartlink://previous", kSample, 4, "Type:", "smart", "<none>", false, true, "", "", 3},
        {"smartlink://elsewhere", kSample, 4, "Type:", "smart", "<none>", false, true, "", "", -1},
        {"SMARTLINK://parent", kSample, 4, "Type:", "smart", "<none>", false, true, "", "", -1},
        {"SmartLink://next", kSample, 4, "Type:", "smart", "<none>", false, true, "", "", -1},
        // A page of the project, its name cut from the address in the address's case.
        {"./about.html#team", kSample, 1, "&Page:", "page", "team", true, true, "about", "", 0},
        {"./About.HTML#TEAM", kSample, 1, "&Page:", "page", "team", true, true, "About", "", 0},
        {"./products/shoes.html#sizes", kSample, 1, "&Page:", "page", "Sizes", true, true, "shoes",
         "", 0},
        {"./about.html", kSample, 1, "&Page:", "page", "<none>", true, true, "about", "", 0},
        {"./About.HTML", kSample, 1, "&Page:", "page", "<none>", true, true, "About", "", 0},
        {"./about.html#", kSample, 1, "&Page:", "page", "", true, true, "about", "", 0},
        {"./products.html", kSample, 1, "&Page:", "page", "<none>", true, true, "products", "", 0},
        // An anchor the page does not have: an external web address after all.
        {"./about.html#nothere", kSample, 0, "&URL:", "url", "<none>", false, true, "about", "", 0},
        // A page no longer in the site: the URL list with the label "&Page:".
        {"./gone.html", kSample, 0, "&Page:", "url", "<none>", true, true, P, "", 0},
        {"./", kSample, 0, "&Page:", "url", "<none>", true, true, P, "", 0},
        {"gone/index.html", kSample, 0, "&Page:", "url", "<none>", true, true, P, "", 0},
        {"index", kSample, 0, "&Page:", "url", "<none>", true, true, P, "", 0},
        // A page's "url", as the page picker stores it, with or without "./":
        // that page with its own name and its own bookmarks.
        {"about.html#team", kSample, 1, "&Page:", "page", "team", true, true, "About", "", 0},
        {"about.html", kSample, 1, "&Page:", "page", "<none>", true, true, "About", "", 0},
        {"products/shoes.html#Sizes", kSample, 1, "&Page:", "page", "Sizes", true, true, "Shoes",
         "", 0},
        {"PRODUCTS/Shoes.HTML#sizes", kSample, 1, "&Page:", "page", "Sizes", true, true, "Shoes",
         "", 0},
        {"index.html", kSample, 1, "&Page:", "page", "<none>", true, true, "Home", "", 0},
        {"old.html#", kSample, 1, "&Page:", "page", "", true, true, "Old", "", 0},
        // The anchor is looked for on that page, not on the current one.
        {"index.html#top", kSample, 0, "&URL:", "url", "<none>", false, true, "Home", "", 0},
        {"gone.html#top", kSample, 0, "&URL:", "url", "<none>", false, true, P, "", 0},
        {"./#top", kSample, 1, "&Page:", "page", "top", true, true, P, "", 0},
        // Bookmarks of the current page.
        {"#top", kSample, 1, "&Page:", "page", "top", true, true, P, "", 0},
        {"#TOP", kSample, 1, "&Page:", "page", "top", true, true, P, "", 0},
        {"#Sizes", kSample, 1, "&Page:", "page", "Sizes", true, true, P, "", 0},
        {"#sizes", kSample, 1, "&Page:", "page", "Sizes", true, true, P, "", 0},
        {"#", kSample, 1, "&Page:", "page", "", true, true, P, "", 0},
        {"#missing", kSample, 0, "&URL:", "url", "<none>", false, true, P, "", 0},
        {"#top#x", kSample, 0, "&URL:", "url", "<none>", false, true, P, "", 0},
        // Everything after the first "#" is the bookmark looked for.
        {"#top#Sizes", kSample, 0, "&URL:", "url", "<none>", false, true, P, "", 0},
        {"a#b#top", kSample, 0, "&URL:", "url", "<none>", false, true, P, "", 0},
        {"#team", kBare, 0, "&URL:", "url", "<none>", false, true, P, "", 0},
    };
    for (const Row& row : rows) {
        const QString url = QString::fromUtf8(row.url);
        SCOPED_TRACE(row.url + std::string(row.site == kBare ? " (no current page)" : ""));
        const S state = Open(url, QString(), row.site == kBare ? bare.get() : sample.get());
        const S::Controls& c = state.Ctl();
        EXPECT_EQ(c.nLinkTo, row.kind);
        // The entry shown and the kind held by the state must agree from the start.
        EXPECT_EQ(state.m_nLinkKind, row.kind);
        EXPECT_EQ(c.strUrlLabel, QString::fromUtf8(row.label));
        EXPECT_EQ(VisibleGroups(c), QString::fromUtf8(row.group));
        EXPECT_EQ(SelectedBookmark(c), QString::fromUtf8(row.bookmark));
        EXPECT_EQ(c.IsEnabled(IDC_BOOKMARK), row.bookmarkEnabled);
        EXPECT_EQ(c.IsEnabled(IDC_TARGET_KIND), row.targetEnabled);
        EXPECT_FALSE(c.IsEnabled(IDC_TARGET));  // no frame name stored
        EXPECT_EQ(c.nTargetKind, 0);
        EXPECT_EQ(c.strPage, QString::fromUtf8(row.page));
        EXPECT_EQ(c.strFile, QString::fromUtf8(row.file));
        EXPECT_EQ(c.nSmartLink, row.smart);
        EXPECT_EQ(state.m_nSmartLinkType, row.smart);
        EXPECT_EQ(state.m_strURL, url.isEmpty() ? QStringLiteral("http://") : url);
        EXPECT_EQ(c.strUrl, state.m_strURL);
        // Open passes the text "Link" unless told otherwise, and a text is what OK depends on.
        EXPECT_TRUE(c.bOkEnabled);
    }
}

TEST_F(LinkDlgStateTest, BookmarkListIsSortedWithTheEmptyEntryFirst) {
    EXPECT_EQ(Open(QStringLiteral("#")).Ctl().aBookmarks, QStringList({"", "Sizes", "top"}));
    EXPECT_EQ(Open(QStringLiteral("./about.html")).Ctl().aBookmarks,
              QStringList({"", "history", "team"}));
    EXPECT_TRUE(Open(QStringLiteral("#"), QString(), bare.get()).Ctl().aBookmarks.isEmpty());
}

TEST_F(LinkDlgStateTest, TargetOpensAsItsKind) {
    // "_self" and "_blank" are recognised in any case, and an empty target counts as the same
    // window. Everything else, "_top" included, is the name of another window and can be edited in
    // the target field.
    struct Row {
        const char* target;
        int kind;
        bool valueEnabled;
    } const rows[] = {
        {"", 0, false},       {"_self", 0, false}, {"_SELF", 0, false},     {"_blank", 1, false},
        {"_Blank", 1, false}, {"_top", 2, true},   {"main frame", 2, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.target);
        const S state = Open(QStringLiteral("http://example.com"), QString::fromUtf8(row.target));
        EXPECT_EQ(state.m_nTargetKind, row.kind);
        EXPECT_EQ(state.Ctl().nTargetKind, row.kind);
        EXPECT_EQ(state.Ctl().IsEnabled(IDC_TARGET), row.valueEnabled);
        // The text is shown as stored, "_SELF" for example, even while its field is disabled.
        EXPECT_EQ(state.Ctl().strTarget, QString::fromUtf8(row.target));
    }
}

TEST_F(LinkDlgStateTest, AddingALink) {
    S state = Open(QString());
    EXPECT_EQ(state.Ctl().strCaption, u"Link");
    EXPECT_EQ(state.Ctl().strText, u"Link");
    EXPECT_EQ(S::LinkToEntries().value(state.Ctl().nLinkTo), u"External web address");
    EXPECT_EQ(state.Ctl().strUrl, u"http://");
    EXPECT_EQ(S::TargetKindEntries().value(state.Ctl().nTargetKind),
              u"Open in the same browser window");
    EXPECT_FALSE(state.Ctl().IsEnabled(IDC_TARGET));
    EXPECT_TRUE(state.Ctl().bOkEnabled);
    EXPECT_EQ(state.TakeFocusId(), IDC_URL);
    // 0 means that no request is pending, so a dialog that asks twice does not move the focus
    // twice.
    EXPECT_EQ(state.TakeFocusId(), 0);
    ASSERT_TRUE(state.OnOK());
    EXPECT_EQ(state.m_strURL, u"http://");
    EXPECT_EQ(state.m_strText, u"Link");
}

TEST_F(LinkDlgStateTest, EditingAnExistingLinkNamesTheCaption) {
    S state;
    state.m_pSiteStructure = sample.get();
    // Must be cleared before OnInitDialog, which picks the caption by it. Open does not touch this
    // flag, and its states are captioned "Link".
    state.m_bNewItem = 0;
    state.m_strText = QStringLiteral("Mail us");
    state.m_strURL = QStringLiteral("mailto:us@example.com");
    state.OnInitDialog();
    EXPECT_EQ(state.Ctl().strCaption, u"Edit Menu Item");
    EXPECT_EQ(state.TakeFocusId(), 0);  // "Link To:" was not run
}

TEST_F(LinkDlgStateTest, OkOnlyWithText) {
    S state = Open(QStringLiteral("http://example.com"), QString(), nullptr, QString());
    EXPECT_FALSE(state.Ctl().bOkEnabled);
    // Typed while the link has no text. OnOK refuses and must leave m_strURL alone, yet the typed
    // address stays in the control and is stored at the end, once there is a text.
    state.Ctl().strUrl = QStringLiteral("http://typed.example");
    EXPECT_FALSE(state.OnOK());
    EXPECT_EQ(state.m_strURL, u"http://example.com");

    state.Ctl().strText = QStringLiteral("Typed");
    // The handler does two things here: it takes the text into m_strText and enables or disables
    // OK by whether that text is empty.
    state.OnTextChange();
    EXPECT_TRUE(state.Ctl().bOkEnabled);
    EXPECT_EQ(state.m_strText, u"Typed");
    state.Ctl().strText.clear();
    state.OnTextChange();
    EXPECT_FALSE(state.Ctl().bOkEnabled);
    state.Ctl().strText = QStringLiteral("Again");
    state.OnTextChange();
    ASSERT_TRUE(state.OnOK());
    EXPECT_EQ(state.m_strText, u"Again");
    EXPECT_EQ(state.m_strURL, u"http://typed.example");
}

TEST_F(LinkDlgStateTest, ControlsReachTheFieldsOnlyThroughAnExchange) {
    S state = Open(QStringLiteral("http://a.example"), QStringLiteral("_blank"));
    state.Ctl().strUrl = QStringLiteral("http://b.example");
    state.Ctl().strTarget = QStringLiteral("typed");
    EXPECT_EQ(state.m_strURL, u"http://a.example");
    // The icon handler exchanges nothing.
    state.Ctl().nIcon = 1;
    state.OnIconChange();
    EXPECT_EQ(state.m_strURL, u"http://a.example");
    // The target handler takes the typed text, then overwrites the target.
    state.Ctl().nTargetKind = 0;
    // The exchange brings in the typed address too, although only the window was changed. The word
    // "typed" is lost, since kind 0 writes "_self" to both the field and the control.
    state.OnTargetKindChange();
    EXPECT_EQ(state.m_strURL, u"http://b.example");
    EXPECT_EQ(state.m_strTarget, u"_self");
    EXPECT_EQ(state.Ctl().strTarget, u"_self");
}

TEST_F(LinkDlgStateTest, FileLinksStoreTheChosenPath) {
    S state = Open(QStringLiteral("file://C:/old.txt"));
    EXPECT_EQ(state.Ctl().strFile, u"C:/old.txt");
    state.OnFileChosen(QStringLiteral("/home/user/new file.pdf"));
    EXPECT_EQ(state.Ctl().strFile, u"/home/user/new file.pdf");
    ASSERT_TRUE(state.OnOK());
    EXPECT_EQ(state.m_strURL, u"file:///home/user/new file.pdf");

    S typed = Open(QStringLiteral("file://C:/old.txt"));
    // Typing runs no handler, so OnOK alone has to pick the path up.
    typed.Ctl().strFile = QStringLiteral("D:/typed.txt");
    ASSERT_TRUE(typed.OnOK());
    EXPECT_EQ(typed.m_strURL, u"file://D:/typed.txt");

    // Upper-case scheme: the path is kept, not dropped.
    S upper = Open(QStringLiteral("FILE://C:/keep.txt"));
    ASSERT_TRUE(upper.OnOK());
    // Whatever the case of the stored scheme, it is written back in lower case.
    EXPECT_EQ(upper.m_strURL, u"file://C:/keep.txt");
}

TEST_F(LinkDlgStateTest, BookmarkChangeComposesTheAnchor) {
    S page = Open(QStringLiteral("./about.html#team"));
    PickBookmark(page, QStringLiteral("history"));
    EXPECT_EQ(page.m_strURL, u"./about.html#history");
    EXPECT_EQ(page.Ctl().strUrl, u"./about.html#history");
    // The empty entry cuts the anchor together with its "#". Picking it a second time finds
    // nothing to cut and must leave the address whole.
    PickBookmark(page, QString());
    EXPECT_EQ(page.m_strURL, u"./about.html");
    PickBookmark(page, QString());
    EXPECT_EQ(page.m_strURL, u"./about.html");
    PickBookmark(page, QStringLiteral("team"));
    EXPECT_EQ(page.m_strURL, u"./about.html#team");
    ASSERT_TRUE(page.OnOK());
    EXPECT_EQ(page.m_strURL, u"./about.html#team");

    // Several "#": everything from the first one on is replaced or cut.
    S several = Open(QStringLiteral("#"));
    // Only the control is changed. The handler takes this text in before it works on the anchor,
    // so the result starts with "x.html" and not with the stored "#".
    several.Ctl().strUrl = QStringLiteral("x.html#a#b");
    PickBookmark(several, QStringLiteral("top"));
    EXPECT_EQ(several.m_strURL, u"x.html#top");
    several.Ctl().strUrl = QStringLiteral("x.html#a#b");
    PickBookmark(several, QString());
    EXPECT_EQ(several.m_strURL, u"x.html");

    // Outside page links only the empty entry acts.
    S external = Open(QStringLiteral("http://example.com/#frag"));
    // The bookmark list holds its entries even for an external address, where it is disabled, so
    // the helper does find "top".
    PickBookmark(external, QStringLiteral("top"));
    EXPECT_EQ(external.m_strURL, u"http://example.com/#frag");
    PickBookmark(external, QString());
    EXPECT_EQ(external.m_strURL, u"http://example.com/");

    // Without a selected entry nothing happens, not even an exchange.
    S none = Open(QStringLiteral("./about.html"));
    none.Ctl().strUrl = QStringLiteral("typed");
    // Set after typing, so that an exchange, if there were one, would show as "typed" in m_strURL.
    none.Ctl().nBookmark = -1;
    none.OnBookmarkChange();
    EXPECT_EQ(none.m_strURL, u"./about.html");
}

TEST_F(LinkDlgStateTest, LinkToSwitchesTheSharedPlace) {
    S state = Open(QStringLiteral("http://example.com"), QStringLiteral("_blank"));
    // The field and the control are given the same name, because the first exchange would
    // otherwise overwrite the field with an empty control.
    state.m_strFileName = QStringLiteral("kept.txt");
    state.Ctl().strFile = QStringLiteral("kept.txt");

    PickLinkTo(state, S::kEmail);
    // The web address gives way to the bare scheme. The target goes as well, and both of its
    // controls are switched off.
    EXPECT_EQ(state.m_strURL, u"mailto:");
    EXPECT_EQ(state.m_strTarget, QString());
    EXPECT_EQ(state.Ctl().nTargetKind, 0);
    EXPECT_FALSE(state.Ctl().IsEnabled(IDC_TARGET));
    EXPECT_FALSE(state.Ctl().IsEnabled(IDC_TARGET_KIND));
    EXPECT_EQ(state.Ctl().strUrlLabel, u"T&o:");
    EXPECT_EQ(VisibleGroups(state.Ctl()), u"url");
    EXPECT_EQ(state.TakeFocusId(), IDC_URL);

    // Choosing another window enables the target field, so the switch to File has something to set
    // back.
    state.Ctl().nTargetKind = 2;
    state.OnTargetKindChange();
    PickLinkTo(state, S::kFile);
    EXPECT_EQ(state.m_strURL, u"file://");
    EXPECT_EQ(state.m_strTarget, QString());
    EXPECT_EQ(state.Ctl().nTargetKind, 0);
    EXPECT_FALSE(state.Ctl().IsEnabled(IDC_TARGET));
    EXPECT_TRUE(state.Ctl().IsEnabled(IDC_TARGET_KIND));
    EXPECT_EQ(state.m_strFileName, u"kept.txt");
    EXPECT_EQ(state.Ctl().strUrlLabel, u"Filename:");
    EXPECT_EQ(VisibleGroups(state.Ctl()), u"file");
    EXPECT_EQ(state.TakeFocusId(), IDC_FILE);

    PickLinkTo(state, S::kPage);
    // A page link starts without an address: the prompt stands in for the name, the empty bookmark
    // is selected and the focus goes to Select, the next step for the user.
    EXPECT_EQ(state.m_strURL, QString());
    EXPECT_EQ(state.Ctl().strPage, kPrompt);
    EXPECT_EQ(state.Ctl().strUrlLabel, u"&Page:");
    EXPECT_EQ(VisibleGroups(state.Ctl()), u"page");
    EXPECT_TRUE(state.Ctl().IsEnabled(IDC_BOOKMARK));
    EXPECT_EQ(SelectedBookmark(state.Ctl()), QString());
    EXPECT_EQ(state.TakeFocusId(), IDC_SELECT);

    PickLinkTo(state, S::kExternal);
    EXPECT_EQ(state.m_strURL, u"http://");
    EXPECT_EQ(state.Ctl().strUrlLabel, u"&URL:");
    EXPECT_EQ(VisibleGroups(state.Ctl()), u"url");
    EXPECT_FALSE(state.Ctl().IsEnabled(IDC_BOOKMARK));

    // An address with "./" survives the switch to an external web address.
    S relative = Open(QStringLiteral("./about.html#team"));
    PickLinkTo(relative, S::kExternal);
    EXPECT_EQ(relative.m_strURL, u"./about.html#team");
    S mail = Open(QStringLiteral("mailto:a@b.c"));
    // By contrast, a mail address is not carried over; the prefix for web addresses takes its
    // place.
    PickLinkTo(mail, S::kExternal);
    EXPECT_EQ(mail.m_strURL, u"http://");
}

TEST_F(LinkDlgStateTest, TargetChangeStoresTheWindow) {
    S state = Open(QStringLiteral("http://example.com"), QStringLiteral("contentFrame"));
    EXPECT_EQ(state.Ctl().nTargetKind, S::kOtherWindow);
    EXPECT_TRUE(state.Ctl().IsEnabled(IDC_TARGET));
    EXPECT_EQ(state.Ctl().strTarget, u"contentFrame");

    // The last step follows "_blank" and must clear it, so the user finds an empty field to type a
    // window's name into.
    const struct {
        int kind;
        const char* target;
        bool valueEnabled;
    } steps[] = {{0, "_self", false}, {1, "_blank", false}, {2, "", true}};
    for (const auto& step : steps) {
        state.Ctl().nTargetKind = step.kind;
        state.OnTargetKindChange();
        EXPECT_EQ(state.m_strTarget, QString::fromUtf8(step.target));
        EXPECT_EQ(state.Ctl().strTarget, QString::fromUtf8(step.target));
        EXPECT_EQ(state.Ctl().IsEnabled(IDC_TARGET), step.valueEnabled);
    }
    // No handler runs for a typed target; it is OnOK that stores it.
    state.Ctl().strTarget = QStringLiteral("_top");
    ASSERT_TRUE(state.OnOK());
    EXPECT_EQ(state.m_strTarget, u"_top");
}

TEST_F(LinkDlgStateTest, SelectTakesThePickedPage) {
    S state = Open(QString());
    PickLinkTo(state, S::kPage);
    // Gives the name the page picker is opened with. No page has been chosen yet, so it is still
    // the prompt.
    EXPECT_EQ(state.OnSelectBegin(), kPrompt);

    CXmlElement* about = CSiteSearch::FindPageByName(*sample, QStringLiteral("About"));
    ASSERT_NE(about, nullptr);
    // The first argument says whether the picker was confirmed. With false, the page passed along
    // must be ignored.
    state.OnSelectDone(false, about);
    EXPECT_EQ(state.m_strURL, QString());
    EXPECT_EQ(state.Ctl().strPage, kPrompt);

    state.OnSelectDone(true, about);
    EXPECT_EQ(state.m_strPageName, u"About");
    EXPECT_EQ(state.Ctl().strPage, u"About");
    EXPECT_EQ(state.m_strURL, u"about.html");
    EXPECT_EQ(state.Ctl().strUrl, u"about.html");
    // The bookmarks are now those of the picked page, with the empty entry selected, so no anchor
    // is carried over from before.
    EXPECT_EQ(state.Ctl().aBookmarks, QStringList({"", "history", "team"}));
    EXPECT_EQ(state.Ctl().nBookmark, 0);
    EXPECT_EQ(state.Ctl().nLinkTo, S::kPage);

    PickBookmark(state, QStringLiteral("team"));
    ASSERT_TRUE(state.OnOK());
    // The page's "url" is stored as it is, without "./" in front, and the bookmark is added behind
    // a "#".
    EXPECT_EQ(state.m_strURL, u"about.html#team");

    EXPECT_EQ(Open(QStringLiteral("./about.html")).OnSelectBegin(), u"about");
}

TEST_F(LinkDlgStateTest, TheAddressNamesItsPageWhereTheNameCutFromItFindsAnother) {
    // "./breads/rye.html" cut to a name finds "Rye"; the address is the url of
    // "Rye bread", whose bookmark it names.
    auto site = ParseSite(
        QStringLiteral("<site><page name=\"Rye\" url=\"rye.html\"/>"
                       "<folder name=\"Breads\"><page name=\"Rye bread\" url=\"breads/rye.html\">"
                       "<bookmark name=\"crust\"/></page></folder></site>"));
    for (const char* url : {"./breads/rye.html#crust", "breads/rye.html#crust"}) {
        SCOPED_TRACE(url);
        S state = Open(QString::fromUtf8(url), QString(), site.get());
        EXPECT_EQ(state.Ctl().nLinkTo, S::kPage);
        // For "./about.html" the table above expects "about", the name cut from the address. Here
        // the cut name "rye" leads to a different page, so the page's own name is shown for both
        // forms.
        EXPECT_EQ(state.Ctl().strPage, u"Rye bread");
        EXPECT_EQ(SelectedBookmark(state.Ctl()), u"crust");
        // The picker is asked for that page.
        EXPECT_EQ(state.OnSelectBegin(), u"Rye bread");
        ASSERT_TRUE(state.OnOK());
        // Confirming does not bring the two forms into line: "./" stays where it was and is not
        // added where it was missing.
        EXPECT_EQ(state.m_strURL, QString::fromUtf8(url));
    }
}

TEST_F(LinkDlgStateTest, AfterAPageIsPickedTheFocusLeavesSelect) {
    // After a pick the focus goes to the bookmarks if the page has some to choose from. Otherwise
    // it goes to OK, or to the text field if an empty text keeps OK disabled.
    struct Row {
        const char* page;
        const char* text;
        int focus;
    } const rows[] = {
        {"About", "Link", IDC_BOOKMARK},  // bookmarks to choose from
        {"Home", "Link", IDOK},
        {"Home", "", IDC_LINK_TEXT},  // OK cannot be used without a text
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.page + std::string(" ") + row.text);
        S state =
            Open(QStringLiteral("about.html"), QString(), nullptr, QString::fromUtf8(row.text));
        // Discards a request left over from opening, so the check below sees only what the pick
        // has asked for.
        state.TakeFocus();
        state.OnSelectBegin();
        state.OnSelectDone(true, CSiteSearch::FindPageByName(*sample, QString::fromUtf8(row.page)));
        EXPECT_EQ(state.TakeFocusId(), row.focus);
    }
    S cancelled = Open(QStringLiteral("about.html"));
    cancelled.OnSelectDone(false, nullptr);
    // Cancelling the picker asks for nothing, and the focus stays where it is.
    EXPECT_EQ(cancelled.TakeFocusId(), 0);
}

TEST_F(LinkDlgStateTest, AnEmailAddressIsStoredWithItsScheme) {
    S state = Open(QStringLiteral("http://example.com"));
    PickLinkTo(state, S::kEmail);
    // The caret after "mailto:", not the scheme selected for typing over.
    const S::Focus focus = state.TakeFocus();
    EXPECT_EQ(focus.nId, IDC_URL);
    EXPECT_FALSE(focus.bSelectText);

    const struct {
        const char* typed;
        const char* stored;
    } rows[] = {
        {"hello@bakery.example", "mailto:hello@bakery.example"},
        {" hello@bakery.example ", "mailto:hello@bakery.example"},
        {"mailto:hello@bakery.example", "mailto:hello@bakery.example"},
        {"MailTo:Hello@Bakery.example", "MailTo:Hello@Bakery.example"},
        {"mailto:", "mailto:"},
        {"", "mailto:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.typed);
        S mail = Open(QStringLiteral("mailto:old@bakery.example"));
        mail.Ctl().strUrl = QString::fromUtf8(row.typed);
        ASSERT_TRUE(mail.OnOK());
        EXPECT_EQ(mail.m_strURL, QString::fromUtf8(row.stored));
    }
    // Other kinds keep what they hold.
    S web = Open(QStringLiteral("http://example.com"));
    // The same text on a web link gets no scheme, as the completion depends on the chosen kind and
    // not on how the text looks.
    web.Ctl().strUrl = QStringLiteral("hello@bakery.example");
    ASSERT_TRUE(web.OnOK());
    EXPECT_EQ(web.m_strURL, u"hello@bakery.example");
}

TEST_F(LinkDlgStateTest, ChoosingTheKindAlreadyChosenKeepsWhatWasTyped) {
    const struct {
        const char* url;
        int kind;
        const char* typed;  // into the shared place
    } rows[] = {
        {"mailto:old@bakery.example", S::kEmail, "hello@bakery.example"},
        {"http://example.com", S::kExternal, "http://typed.example"},
        {"file://C:/a.txt", S::kFile, "D:/typed.txt"},
        {"about.html#team", S::kPage, nullptr},
        {"smartlink://next", S::kSmartLink, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.url);
        // A real switch to an email link clears the target, so "_blank" is there to show whether
        // choosing the same kind resets anything.
        S state = Open(QString::fromUtf8(row.url), QStringLiteral("_blank"));
        // A copy, since the calls below change the controls that Ctl() refers to.
        const S::Controls before = state.Ctl();
        // A file's path has a control of its own, while web and email addresses share the URL
        // list. The page and smart link rows type nothing.
        if (row.kind == S::kFile) {
            state.Ctl().strFile = QString::fromUtf8(row.typed);
        } else if (row.typed) {
            state.Ctl().strUrl = QString::fromUtf8(row.typed);
        }
        PickLinkTo(state, row.kind);
        // In the file row the typed text belongs to strFile, so the URL list must show what it
        // showed before.
        EXPECT_EQ(state.Ctl().strUrl,
                  row.typed && row.kind != S::kFile ? QString::fromUtf8(row.typed) : before.strUrl);
        EXPECT_EQ(state.Ctl().strFile,
                  row.kind == S::kFile ? QString::fromUtf8(row.typed) : before.strFile);
        EXPECT_EQ(state.Ctl().strPage, before.strPage);
        EXPECT_EQ(state.Ctl().nBookmark, before.nBookmark);
        EXPECT_EQ(state.Ctl().strTarget, u"_blank");
        EXPECT_EQ(VisibleGroups(state.Ctl()), VisibleGroups(before));
        // A real switch asks for focus on a control of the new kind; choosing the same kind must
        // not move it.
        EXPECT_EQ(state.TakeFocusId(), 0);
    }
}

TEST_F(LinkDlgStateTest, AFileAddressWithoutSlashesKeepsItsPathAndForm) {
    S state = Open(QStringLiteral("file:C:/docs/guide.pdf"));
    EXPECT_EQ(state.Ctl().nLinkTo, S::kFile);
    EXPECT_EQ(state.Ctl().strFile, u"C:/docs/guide.pdf");
    ASSERT_TRUE(state.OnOK());
    EXPECT_EQ(state.m_strURL, u"file:C:/docs/guide.pdf");

    // Away and back without touching the path: still as stored.
    S again = Open(QStringLiteral("file:C:/docs/guide.pdf"));
    PickLinkTo(again, S::kExternal);
    PickLinkTo(again, S::kFile);
    ASSERT_TRUE(again.OnOK());
    EXPECT_EQ(again.m_strURL, u"file:C:/docs/guide.pdf");

    S edited = Open(QStringLiteral("file:C:/docs/guide.pdf"));
    edited.OnFileChosen(QStringLiteral("C:/docs/manual.pdf"));
    ASSERT_TRUE(edited.OnOK());
    EXPECT_EQ(edited.m_strURL, u"file://C:/docs/manual.pdf");
}

TEST_F(LinkDlgStateTest, OnlyExternalWebAddressesAreOfferedToTheHistory) {
    // An address is offered only if the list says external web address and the text would also
    // reopen as one. So "docs/guide.html" is offered, while "about.html#team" is not, because it
    // reopens as a page link. Blanks around a web address do not keep it out.
    const struct {
        int kind;
        const char* shown;  // the URL list's text
        bool offered;
    } rows[] = {
        {S::kExternal, "http://shop.example/lamps", true},
        {S::kExternal, "  https://shop.example  ", true},
        {S::kExternal, "docs/guide.html", true},
        {S::kExternal, "http://shop.example/a|b", true},
        {S::kEmail, "mailto:hello@bakery.example", false},
        {S::kFile, "file://", false},
        {S::kSmartLink, "smartlink://next", false},
        {S::kPage, "about.html", false},
        // Typed as a web address but reopening as another kind.
        {S::kExternal, "mailto:hello@bakery.example", false},
        {S::kExternal, "file:///srv/a.pdf", false},
        {S::kExternal, "smartlink://back", false},
        {S::kExternal, "about.html#team", false},
        {S::kExternal, "#top", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.shown);
        S state = Open(QStringLiteral("http://example.com"));
        // Written straight into the controls with no handler run, so the answer has to come from
        // what is shown and not from the stored address.
        state.Ctl().nLinkTo = row.kind;
        state.Ctl().strUrl = QString::fromUtf8(row.shown);
        EXPECT_EQ(state.OffersToHistory(), row.offered);
    }
}

TEST_F(LinkDlgStateTest, IconListSelectsByPrefixRegardlessOfCase) {
    // The stored name need only be the beginning of an entry: "user-" selects "user-md". An empty
    // or unknown name selects "(None)".
    struct Row {
        const char* icon;
        const char* entry;
    } const rows[] = {{"", "(None)"},         {"nosuchicon", "(None)"}, {"user", "user"},
                      {"USER-MD", "user-md"}, {"user-", "user-md"},     {"Anchor", "anchor"}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.icon);
        // Set up by hand, as Open has no parameter for the icon and the icon must be known before
        // OnInitDialog.
        S state;
        state.m_pSiteStructure = sample.get();
        state.m_strIcon = QString::fromUtf8(row.icon);
        state.OnInitDialog();
        EXPECT_EQ(S::IconEntry(state.Ctl().nIcon), QString::fromUtf8(row.entry));
        EXPECT_EQ(state.m_strIcon, QString::fromUtf8(row.icon));  // until the user picks one
    }

    S state = Open(QString());
    EXPECT_EQ(S::IconEntry(0), u"(None)");
    // The count includes "(None)" at 0, so the icons themselves run from 1 to 636.
    EXPECT_EQ(S::IconEntryCount(), 637);
    state.Ctl().nIcon = 1;
    state.OnIconChange();
    EXPECT_EQ(state.m_strIcon, u"500px");
    // Picking "(None)" and having no selection at all both clear the stored icon.
    for (int none : {0, -1}) {
        state.Ctl().nIcon = none;
        state.OnIconChange();
        EXPECT_EQ(state.m_strIcon, QString());
    }
}

TEST_F(LinkDlgStateTest, SmartLinkListsItsEightTypes) {
    EXPECT_EQ(S::LinkToEntries(), QStringList({"External web address", "Page in this project",
                                               "Email address", "File", "Smart link"}));
    // The texts are compared letter by letter, with the blank after "Previous Page" included.
    // Their order gives the indexes used for smart links in the other tests.
    EXPECT_EQ(
        S::SmartLinkEntries(),
        QStringList({"Parent Page", "Child Page", "Next Page", "Previous Page ", "Back",
                     "Close the current browser window", "Print the current page", "Reload Page"}));
}

TEST_F(LinkDlgStateTest, StoredSmartLinksOpenWithTheirEntry) {
    const char* const urls[] = {"smartlink://parent",   "smartlink://child", "smartlink://next",
                                "smartlink://previous", "smartlink://back",  "smartlink://close",
                                "smartlink://print",    "smartlink://reload"};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(urls[i]);
        S state = Open(QString::fromUtf8(urls[i]), QStringLiteral("_blank"));
        EXPECT_EQ(state.Ctl().nLinkTo, S::kSmartLink);
        EXPECT_EQ(state.Ctl().nSmartLink, i);
        EXPECT_EQ(VisibleGroups(state.Ctl()), u"smart");
        ASSERT_TRUE(state.OnOK());
        EXPECT_EQ(state.m_strURL, QString::fromUtf8(urls[i]));
        // Unlike an email link, a smart link keeps its target.
        EXPECT_EQ(state.m_strTarget, u"_blank");
    }
}

TEST_F(LinkDlgStateTest, ChoosingASmartLinkComposesItsAddress) {
    S state = Open(QStringLiteral("http://example.com"));
    PickLinkTo(state, S::kSmartLink);
    // The first type is chosen along with the kind, so the address is complete even if the user
    // never opens the list of types.
    EXPECT_EQ(state.m_strURL, u"smartlink://parent");
    EXPECT_EQ(state.Ctl().nSmartLink, 0);
    EXPECT_EQ(state.Ctl().strUrlLabel, u"Type:");
    EXPECT_EQ(VisibleGroups(state.Ctl()), u"smart");
    EXPECT_FALSE(state.Ctl().IsEnabled(IDC_BOOKMARK));
    EXPECT_TRUE(state.Ctl().IsEnabled(IDC_TARGET_KIND));
    EXPECT_EQ(state.TakeFocusId(), IDC_SMART_LINK);

    const char* const urls[] = {"smartlink://parent",   "smartlink://child", "smartlink://next",
                                "smartlink://previous", "smartlink://back",  "smartlink://close",
                                "smartlink://print",    "smartlink://reload"};
    // Runs backwards so that the first step really changes something, as type 0 is already
    // selected.
    for (int i = 7; i >= 0; --i) {
        state.Ctl().nSmartLink = i;
        state.OnSmartLinkChange();
        EXPECT_EQ(state.m_strURL, QString::fromUtf8(urls[i]));
    }
    // Type 6 is the last one chosen before the link is switched away, and so the one that has to
    // come back below.
    state.Ctl().nSmartLink = 6;
    state.OnSmartLinkChange();
    ASSERT_TRUE(state.OnOK());
    EXPECT_EQ(state.m_strURL, u"smartlink://print");

    // Away and back: the type chosen last comes back.
    PickLinkTo(state, S::kExternal);
    EXPECT_EQ(state.m_strURL, u"http://");
    PickLinkTo(state, S::kSmartLink);
    EXPECT_EQ(state.m_strURL, u"smartlink://print");
    EXPECT_EQ(state.Ctl().nSmartLink, 6);
}

TEST_F(LinkDlgStateTest, UnknownSmartLinkPassesThroughUnlessATypeIsPicked) {
    S kept = Open(QStringLiteral("smartlink://elsewhere"));
    // No entry fits, so there is no type to compose an address from and the stored one has to
    // stand.
    EXPECT_EQ(kept.Ctl().nSmartLink, -1);
    PickLinkTo(kept, S::kSmartLink);  // choosing the kind again keeps it
    EXPECT_EQ(kept.m_strURL, u"smartlink://elsewhere");
    ASSERT_TRUE(kept.OnOK());
    EXPECT_EQ(kept.m_strURL, u"smartlink://elsewhere");

    S picked = Open(QStringLiteral("smartlink://elsewhere"));
    // Once the user picks a type the unknown address is given up. Entry 5 is the one that closes
    // the window.
    picked.Ctl().nSmartLink = 5;
    picked.OnSmartLinkChange();
    ASSERT_TRUE(picked.OnOK());
    EXPECT_EQ(picked.m_strURL, u"smartlink://close");
}

TEST_F(LinkDlgStateTest, HostileSitesAndUrlsOpenWithoutFault) {
    // Serves as the page's name, as its "url" and as part of the address, so every lookup has to
    // cope with 100000 letters.
    const QString huge(100000, u'p');
    auto site =
        ParseSite(NestedSite(10000) +
                  QStringLiteral("<page name=\"%1\" url=\"%1.html\" current_page=\"true\">"
                                 "<bookmark name=\"\x01\x02\"/></page><page/><page name=\"x\"/>")
                      .arg(huge));
    // The bookmark consists of two control characters, which must be matched like any other text.
    S state = Open(QStringLiteral("./%1.html#\x01\x02").arg(huge), QString(), site.get());
    EXPECT_EQ(state.Ctl().nLinkTo, S::kPage);
    EXPECT_EQ(state.Ctl().strPage, huge);
    EXPECT_EQ(SelectedBookmark(state.Ctl()), QStringLiteral("\x01\x02"));

    CXmlElement* nameless = CSiteSearch::FindPageByName(*site, QStringLiteral("x"));
    ASSERT_NE(nameless, nullptr);
    state.OnSelectDone(true, nameless);  // a page without "url"
    // The address of the page before must not linger when the new one has none; the page's name is
    // taken over all the same.
    EXPECT_EQ(state.m_strURL, QString());
    EXPECT_EQ(state.m_strPageName, u"x");

    auto empty = ParseSite(QString());
    // Bare schemes, lone separators and control characters. Each must still end in some kind, and
    // none may upset opening or confirming.
    for (const char* url : {"", ":", "#", "./", "##", "file://", "mailto:", "smartlink://",
                            "\x01:\x02", "./.", "/.#."}) {
        SCOPED_TRACE(url);
        S opened = Open(QString::fromUtf8(url), QString(), empty.get());
        EXPECT_GE(opened.Ctl().nLinkTo, 0);
        // Without a "+" in the result at most one group is visible in the shared place.
        EXPECT_EQ(VisibleGroups(opened.Ctl()).count(u'+'), 0);
        // Open has set the text "Link", so OK is accepted however odd the address is.
        EXPECT_TRUE(opened.OnOK());
    }
}

}  // namespace
