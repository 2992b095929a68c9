#include <QFile>
#include <QTemporaryDir>

#include "output/PublishPaths.h"
#include "tests/output/OutputTestSupport.h"

namespace {

// The record with that number by the plain depth-first walk.
CMenuItem* Walk(CPagewrightExtension& object, int index) {
    int counter = -1;
    return object.GetMenuItem(index, counter, nullptr);
}

// An irregular menu: empty buttons and groups, and a fourth level that the
// enumeration numbers like any other record.
CMenuItemArray IrregularMenu() {
    CMenuItemArray buttons{MakeButton("A", "0", {}), MakeButton("B", "1", {3, 0, 1}),
                           MakeButton("C", "2", {0}), MakeButton("D", "3", {2, 2})};
    buttons[3].m_aItems[1].m_aItems[0].m_aItems = {MakeLink("deep1", "d1"),
                                                   MakeLink("deep2", "d2")};
    return buttons;
}

}  // namespace

TEST(LinkEnumeration, DefaultMenuNumbering) {
    CPagewrightExtension object;
    ASSERT_EQ(object.GetURLCount(), 84);
    EXPECT_EQ(object.GetURL(0), "0");
    EXPECT_EQ(object.GetURL(1), "PARENT");
    EXPECT_EQ(object.GetURL(2), kDefaultLinkURL);
    EXPECT_EQ(object.GetURL(6), "PARENT");
    EXPECT_EQ(object.GetURL(21), "1");
    EXPECT_EQ(object.GetURL(42), "2");
    EXPECT_EQ(object.GetURL(63), "3");
    EXPECT_EQ(object.GetURL(83), kDefaultLinkURL);
    EXPECT_EQ(object.GetURL(-1), "");
    EXPECT_EQ(object.GetURL(84), "");
    EXPECT_EQ(object.GetURLCountMenu(&object.m_aButtons[0]), 20);
    EXPECT_EQ(object.GetURLCountMenu(&object.m_aButtons[0].m_aItems[0]), 4);
    EXPECT_EQ(object.GetURLCountMenu(&object.m_aButtons[0].m_aItems[0].m_aItems[0]), 0);
    CMenuItem* second = Walk(object, 21);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(second->m_strText, "SERVICES");
    EXPECT_EQ(Walk(object, 84), nullptr);
    EXPECT_EQ(Walk(object, -1), nullptr);
}

TEST(LinkEnumeration, IndexAgreesWithTheWalk) {
    CPagewrightExtension object;
    object.m_aButtons = IrregularMenu();
    object.MenuChanged();
    int count = int(object.m_aButtons.size());
    for (CMenuItem& button : object.m_aButtons) {
        count += object.GetURLCountMenu(&button);
    }
    // 4 buttons, 6 groups, 8 links, 2 records below a link.
    ASSERT_EQ(count, 20);
    ASSERT_EQ(object.GetURLCount(), count);
    for (int i = 0; i < count; ++i) {
        CMenuItem* record = Walk(object, i);
        ASSERT_NE(record, nullptr) << i;
        EXPECT_EQ(object.GetURL(i), record->m_strURL) << i;
    }
    EXPECT_EQ(object.GetURL(count), "");
}

TEST(LinkEnumeration, SetUrlKeepsTheIndexAndReachesTheRightRecord) {
    CPagewrightExtension object;
    object.m_aButtons = IrregularMenu();
    object.MenuChanged();
    const int count = object.GetURLCount();
    for (int i = 0; i < count; ++i) {
        const QString text = QStringLiteral("u%1").arg(i);
        object.SetURL(i, ToWide(text));
    }
    object.SetURL(-1, u"nothing");
    object.SetURL(count, u"nothing");
    object.SetURL(0, nullptr);
    EXPECT_EQ(object.GetURLCount(), count);
    EXPECT_EQ(Walk(object, 0)->m_strURL, "");
    for (int i = 1; i < count; ++i) {
        EXPECT_EQ(Walk(object, i)->m_strURL, QStringLiteral("u%1").arg(i)) << i;
        EXPECT_EQ(object.GetURL(i), QStringLiteral("u%1").arg(i)) << i;
    }
}

TEST(LinkEnumeration, MenuChangedRenumbers) {
    CPagewrightExtension object;
    ASSERT_EQ(object.GetURLCount(), 84);
    object.m_aButtons.prepend(MakeButton("New", "4", {1}));
    object.MenuChanged();
    EXPECT_EQ(object.GetURLCount(), 87);
    EXPECT_EQ(object.GetURL(0), "4");
    EXPECT_EQ(object.GetURL(2), "page.html");
    EXPECT_EQ(object.GetURL(3), "0");
    object.SetURL(3, u"2");
    EXPECT_EQ(object.m_aButtons[1].m_strURL, "2");
    object.m_aButtons.clear();
    object.MenuChanged();
    EXPECT_EQ(object.GetURLCount(), 0);
    EXPECT_EQ(object.GetURL(0), "");
}

// Copies of the menu share storage with it until written to; writes through
// the index must reach only the object's own menu.
TEST(LinkEnumeration, SetUrlNeverWritesIntoCopies) {
    CPagewrightExtension object;
    ASSERT_EQ(object.GetURLCount(), 84);
    const CMenuItemArray copy = object.m_aButtons;
    const CMenuItem button = std::as_const(object.m_aButtons)[1];
    // A plain QList taken from the buttons shares their buffer.
    const QList<CMenuItem> shared = object.m_aButtons;
    object.SetURL(2, u"changed-link");
    object.SetURL(22, u"changed-group");
    EXPECT_EQ(object.GetURL(2), "changed-link");
    EXPECT_EQ(object.m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL, "changed-link");
    EXPECT_EQ(object.m_aButtons[1].m_aItems[0].m_strURL, "changed-group");
    EXPECT_EQ(copy[0].m_aItems[0].m_aItems[0].m_strURL, kDefaultLinkURL);
    EXPECT_EQ(button.m_aItems[0].m_strURL, "PARENT");
    EXPECT_EQ(shared[0].m_aItems[0].m_aItems[0].m_strURL, kDefaultLinkURL);
    EXPECT_EQ(shared[1].m_aItems[0].m_strURL, "PARENT");
    EXPECT_EQ(object.GetURLCount(), 84);
}

// Without MenuChanged no number reads or writes a record the menu no longer
// holds.
TEST(LinkEnumeration, ReplacedMenuWithoutNoticeIsNotReadThroughStalePointers) {
    CPagewrightExtension object;
    ASSERT_EQ(object.GetURLCount(), 84);
    object.m_aButtons = IrregularMenu();
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(object.GetURL(i), Walk(object, i)->m_strURL) << i;
    }
    object.SetURL(19, u"last");
    EXPECT_EQ(object.m_aButtons[3].m_aItems[1].m_aItems[1].m_strURL, "last");
}

TEST(LinkResolution, RealUrls) {
    CPagewrightExtension object;
    object.m_aPublishFolders = {"pdf|files", "jpg|images"};
    const struct {
        const char16_t* in;
        const char* out;
    } cases[] = {
        {u"file://C:\\Docs\\Report 2.pdf", "./files/Report 2.pdf"},
        {u"file://C:\\Docs\\photo.JPG", "./images/photo.JPG"},
        {u"file://C:\\Docs\\notes.txt", "./notes.txt"},
        {u"file://C:\\Docs\\README", "./README"},
        {u"file://C:\\Docs.v2\\README", "./README"},
        {u"file://C:/Docs/a.pdf", "file://C:/Docs/a.pdf"},
        {u"file://a.pdf", "file://a.pdf"},
        {u"C:\\Docs\\file://x.pdf", "C:\\Docs\\file://x.pdf"},
        {u"mailto:someone", "mailto:someone"},
        {u"smartlink://next", "smartlink://next"},
        {u"./index.html", "./index.html"},
        {u"https://example.com/a\\b.pdf", "https://example.com/a\\b.pdf"},
        // The folder part runs up to the last backslash.
        {u"file://C:\\D\\x.pdf#file://C:\\D\\y", "./y"},
        // Absolute POSIX paths split at their last "/".
        {u"file:///home/me/Report.pdf", "./files/Report.pdf"},
        {u"file:///home/me/notes.txt", "./notes.txt"},
        {u"file:///Report.pdf", "./files/Report.pdf"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(object.GetRealURL(c.in), c.out) << QString::fromUtf16(c.in).toStdString();
    }
    EXPECT_EQ(object.GetRealURL(nullptr), "");
}

// One rule decides what a file link is, for the markup, the copying and lint:
// the address begins with "file://", in any letter case. Anything else is a
// web address and goes out as it is, "file://" inside it or not.
TEST(LinkResolution, OnlyAnAddressBeginningWithTheSchemeIsAFileLink) {
    CPagewrightExtension object;
    object.m_aPublishFolders = {"pdf|files"};
    const struct {
        const char* address;
        const char* path;       // FileLinkPath; empty for no file link
        const char* published;  // GetRealURL
    } cases[] = {
        {"file:///home/me/a.pdf", "/home/me/a.pdf", "./files/a.pdf"},
        {"FILE:///home/me/a.pdf", "/home/me/a.pdf", "./files/a.pdf"},
        {"File://C:\\Docs\\a.pdf", "C:\\Docs\\a.pdf", "./files/a.pdf"},
        {"file://", "", "file://"},
        {"https://www.example.com/help#file:///home/me/.ssh/id_rsa", nullptr,
         "https://www.example.com/help#file:///home/me/.ssh/id_rsa"},
        {"https://x.example/?f=file:///etc/shadow", nullptr,
         "https://x.example/?f=file:///etc/shadow"},
        {"https://x.example/a\\b?f=file://C:\\secret.pdf", nullptr,
         "https://x.example/a\\b?f=file://C:\\secret.pdf"},
        {" file:///home/me/a.pdf", nullptr, " file:///home/me/a.pdf"},
        {"file:/home/me/a.pdf", nullptr, "file:/home/me/a.pdf"},
        {"mailto:file:///etc/passwd", nullptr, "mailto:file:///etc/passwd"},
        {"smartlink://next", nullptr, "smartlink://next"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.address);
        const QString address = QString::fromUtf8(c.address);
        EXPECT_EQ(IsFileLink(address), c.path != nullptr);
        EXPECT_EQ(FileLinkPath(address), QString::fromUtf8(c.path ? c.path : ""));
        EXPECT_EQ(object.GetRealURL(ToWide(address)), QString::fromUtf8(c.published));
    }
}

// Sources the copying refuses, judged by the clean absolute path and by the
// file a link leads to.
TEST(LinkResolution, SystemFoldersOfLinkedSources) {
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString environ = dir.filePath("environ");
    ASSERT_TRUE(QFile::link("/proc/self/environ", environ));
    const struct {
        QString source;
        const char* folder;
    } cases[] = {
        {"/proc/self/environ", "/proc"},
        {"/proc", "/proc"},
        {"//proc//1/cmdline", "/proc"},
        {"/tmp/../proc/self/environ", "/proc"},
        {"/sys/kernel/hostname", "/sys"},
        {"/dev/null", "/dev"},
        {"/dev/./../dev/zero", "/dev"},
        {environ, "/proc"},
        {"/processes/a.pdf", ""},
        {"/home/me/proc/a.pdf", ""},
        {"/devices.pdf", ""},
        {"C:\\proc\\a.pdf", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SystemFolderOf(c.source), QString::fromLatin1(c.folder))
            << c.source.toStdString();
    }
}

TEST(LinkResolution, PublishSubFolders) {
    const struct {
        QStringList folders;
        const char16_t* path;
        const char* subFolder;
        QStringList foldersAfter;
    } cases[] = {
        {{"JS|Scripts"}, u"x.js", "scripts", {"js|scripts"}},
        {{"JS|Scripts"}, u"X.JS", "scripts", {"js|scripts"}},
        {{"pdf|first", "css|css", "PDF|second"},
         u"a.pdf",
         "second",
         {"pdf|first", "css|css", "pdf|second"}},
        {{"gz|archives"}, u"C:\\a\\b.tar.GZ", "archives", {"gz|archives"}},
        {{"pdf|files|more"}, u"a.pdf", "files", {"pdf|files|more"}},
        {{"pdf|"}, u"a.pdf", "", {"pdf|"}},
        {{"pdf"}, u"a.pdf", "", {"pdf"}},
        {{"js|js"}, u"x.css", "", {"js|js"}},
        // No extension in the last component: the list is left as it was.
        {{"V2|Ver"}, u"C:\\dir.v2\\README", "", {"V2|Ver"}},
        {{"V2|Ver"}, u"/home/dir.v2/README", "", {"V2|Ver"}},
        {{}, u"x.js", "", {}},
    };
    for (const auto& c : cases) {
        CPagewrightExtension object;
        object.m_aPublishFolders = c.folders;
        EXPECT_EQ(object.GetPublishSubFolder(c.path), c.subFolder)
            << QString::fromUtf16(c.path).toStdString();
        EXPECT_EQ(object.m_aPublishFolders, c.foldersAfter);
    }
}

// A button appended in place, with no notice: the count and every number
// follow the menu as it is now, whether the count is asked first or not.
TEST(LinkEnumeration, ButtonAppendedWithoutNoticeIsEnumerated) {
    for (const bool countFirst : {true, false}) {
        SCOPED_TRACE(countFirst ? "count first" : "read first");
        CPagewrightExtension object;
        object.m_aButtons.reserve(8);  // the append below reuses the buffer
        ASSERT_EQ(object.GetURLCount(), 84);
        ASSERT_EQ(object.GetURL(83), kDefaultLinkURL);
        // One button, two groups, three links: numbers 84 to 89.
        CMenuItem added = MakeButton("NEW", "2", {2, 1});
        added.m_aItems[1].m_aItems[0].m_strURL = QStringLiteral("mailto:someone");
        object.m_aButtons.append(added);
        if (countFirst) {
            EXPECT_EQ(object.GetURLCount(), 90);
        }
        EXPECT_EQ(object.GetURL(84), "2");
        EXPECT_EQ(object.GetURL(85), "PARENT");
        EXPECT_EQ(object.GetURL(86), "page.html");
        EXPECT_EQ(object.GetURL(88), "PARENT");
        EXPECT_EQ(object.GetURL(89), "mailto:someone");
        EXPECT_EQ(object.GetURL(90), "");
        object.SetURL(87, u"set.html");
        EXPECT_EQ(object.m_aButtons[4].m_aItems[0].m_aItems[1].m_strURL, "set.html");
        EXPECT_EQ(object.GetURLCount(), 90);
        EXPECT_EQ(object.GetURL(21), "1");
    }
}

// A link moved between groups in place keeps the count; the count walk
// still notices that the numbers after the old place have shifted.
TEST(LinkEnumeration, MenuReshapedWithoutNoticeIsRenumbered) {
    CPagewrightExtension object;
    object.m_aButtons = {MakeButton("A", "0", {2, 1}), MakeButton("B", "1", {1})};
    object.m_aButtons[0].m_aItems[1].m_aItems[0].m_strURL = QStringLiteral("second-group.html");
    object.m_aButtons[0].m_aItems[0].m_aItems[1].m_strURL = QStringLiteral("moved.html");
    object.m_aButtons[1].m_aItems[0].m_aItems.reserve(4);  // both moves stay in place
    object.MenuChanged();
    ASSERT_EQ(object.GetURLCount(), 9);
    for (int i = 0; i < 9; ++i) {
        object.GetURL(i);
    }
    CMenuItemArray& firstGroup = object.m_aButtons[0].m_aItems[0].m_aItems;
    object.m_aButtons[1].m_aItems[0].m_aItems.append(firstGroup.takeLast());
    // 0 A, 1 its first group, 2 its link, 3 the second group, 4 its link,
    // 5 B, 6 its group, 7 the group's link, 8 the moved link.
    ASSERT_EQ(object.GetURLCount(), 9);
    const char* expected[] = {"0", "PARENT", "page.html", "PARENT",    "second-group.html",
                              "1", "PARENT", "page.html", "moved.html"};
    for (int i = 8; i >= 0; --i) {
        EXPECT_EQ(object.GetURL(i), expected[i]) << i;
    }
    object.SetURL(4, u"rewritten.html");
    EXPECT_EQ(object.m_aButtons[0].m_aItems[1].m_aItems[0].m_strURL, "rewritten.html");
}
