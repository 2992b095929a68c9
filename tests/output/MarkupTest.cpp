/*
 * Checks the HTML that GetHtml builds for a menu against a golden file, against text pieced
 * together from the constants below, or against runs of expected lines. Tests on the MarkupTest
 * fixture run with a fixed-width text measurer that SetUp registers and TearDown removes, so panel
 * widths do not depend on the machine's fonts. A test fills public fields of a
 * CPagewrightExtension and then reads GetHtml(nullptr), which has to reflect the current field
 * values on each call. The measuring test registers its own factory instead and learns through the
 * shared g_log what was measured. The tests at the end call EncodeText and FormatNumber directly.
 */
#include <functional>

#include "output/EncodeText.h"
#include "tests/output/OutputTestSupport.h"

namespace {

// The $ID$ marks belong to the expected output: GetHtml leaves them unreplaced. The
// aria-labelledby value has to match the id of the paragraph in kTitle, or the landmark would lose
// its name.
const QString kFrameStart = QStringLiteral(
    "<nav id=\"$ID$\" class=\"$ID$\" style =\"width:100%;height:auto !important;\" "
    "aria-labelledby=\"$ID$-navbar-text\">\r\n"
    "   <div class=\"container\">\r\n"
    "      <div class=\"navbar-header\">\r\n");
// Kept apart from the title because m_nMobileIconPos decides where this block goes. Its
// data-target selects the class that kCollapseStart puts on the collapsing div, so the two strings
// must change together.
const QString kToggle = QStringLiteral(
    "         <button type=\"button\" title=\"Menu\" aria-label=\"Menu\" class=\"navbar-toggle\" "
    "data-toggle=\"collapse\" data-target=\".$ID$-navbar-collapse\">\r\n"
    "         <span class=\"icon-bar\"></span>\r\n"
    "         <span class=\"icon-bar\"></span>\r\n"
    "         <span class=\"icon-bar\"></span>\r\n"
    "         </button>\r\n");
const QString kTitle =
    QStringLiteral("         <p id=\"$ID$-navbar-text\" class=\"navbar-text\">Menu</p>\r\n");
// Starts by closing the navbar-header div that kFrameStart opens, which is why the toggle and the
// title can stand between the two in either order. The ul tag is left out since its classes depend
// on m_nAppearance.
const QString kCollapseStart = QStringLiteral(
    "      </div>\r\n"
    "      <div class=\"$ID$-navbar-collapse collapse\">\r\n");
// Closes, from the inside out, the list, the collapsing div, the container and the nav. No line
// break follows the last tag, and the endsWith checks below rely on that.
const QString kFrameEnd = QStringLiteral(
    "      </ul>\r\n"
    "      </div>\r\n"
    "   </div>\r\n"
    "</nav>");

}  // namespace

using MarkupTest = FixedMeasurerTest;

TEST_F(MarkupTest, DefaultMenuMatchesGoldenFile) {
    CPagewrightExtension object;
    const QByteArray golden = ReadAll(QStringLiteral(ARBELON_TEST_DATA "/default.html"));
    // ReadAll answers an empty array when the file can't be opened, so this stops the test with a
    // plain reason before a pointless comparison.
    ASSERT_FALSE(golden.isEmpty());
    // The comparison is on UTF-8 bytes, line endings included, so the golden file must keep its
    // \r\n breaks when it is edited or checked out.
    EXPECT_EQ(object.GetHtml(nullptr).toUtf8(), golden);
}

TEST_F(MarkupTest, NoButtonsGivesTheFrameAlone) {
    CPagewrightExtension object;
    object.m_aButtons.clear();
    object.MenuChanged();
    // With no buttons the list is opened and closed at once. The nav-pills class is that of the
    // default appearance and equals entry 1 in AppearanceClasses.
    EXPECT_EQ(object.GetHtml(nullptr), kFrameStart + kToggle + kTitle + kCollapseStart +
                                           "      <ul class=\"nav navbar-nav nav-pills\">\r\n" +
                                           kFrameEnd);
}

TEST_F(MarkupTest, ToggleBlockFollowsIconPosition) {
    CPagewrightExtension object;
    object.m_aButtons.clear();
    const QString rest =
        kCollapseStart + "      <ul class=\"nav navbar-nav nav-pills\">\r\n" + kFrameEnd;
    // By default the toggle stands before the title, as the test above expects; 1 moves it behind
    // the title and 2 leaves it out altogether.
    object.m_nMobileIconPos = 1;
    EXPECT_EQ(object.GetHtml(nullptr), kFrameStart + kTitle + kToggle + rest);
    object.m_nMobileIconPos = 2;
    EXPECT_EQ(object.GetHtml(nullptr), kFrameStart + kTitle + rest);
    // The title goes in as typed, also into the toggle's attributes (only a
    // quote is escaped there).
    object.m_nMobileIconPos = 0;
    object.m_strMobileTitle = QStringLiteral("A&B");
    const QString html = object.GetHtml(nullptr);
    EXPECT_TRUE(html.contains("title=\"A&B\" aria-label=\"A&B\""));
    EXPECT_TRUE(html.contains("class=\"navbar-text\">A&B</p>\r\n"));
}

// The frame is a navigation landmark named by the title; a title with no
// text leaves it the name "Main". Only the frame's first line depends on it.
TEST_F(MarkupTest, FrameIsANavigationLandmarkNamedByTheTitle) {
    CPagewrightExtension object;
    object.m_aButtons.clear();
    const QString named = object.GetHtml(nullptr);
    EXPECT_TRUE(named.startsWith(kFrameStart)) << named.toStdString();
    EXPECT_TRUE(named.endsWith(u"\r\n</nav>"));
    // A null title and one of blanks and a tab must both count as having no text, so a check for
    // an empty string alone would not be enough.
    for (const QString& title : {QString(), QStringLiteral("  \t")}) {
        object.m_strMobileTitle = title;
        const QString html = object.GetHtml(nullptr);
        // Takes everything up to and including the first line feed. If there were none, indexOf
        // would give -1, left(0) an empty string, and the comparison would fail rather than crash.
        const QString first = html.left(html.indexOf(u'\n') + 1);
        // A reference to a paragraph without text would give the landmark no name, so a literal
        // aria-label takes the place of aria-labelledby.
        EXPECT_EQ(first,
                  "<nav id=\"$ID$\" class=\"$ID$\" style =\"width:100%;height:auto !important;\" "
                  "aria-label=\"Main\">\r\n");
        EXPECT_TRUE(html.endsWith(u"\r\n</nav>"));
    }
    // A title holding markup is referred to, never copied into an attribute.
    object.m_strMobileTitle = QStringLiteral("<b>Our \"shop\"</b>");
    EXPECT_TRUE(object.GetHtml(nullptr).startsWith(kFrameStart));
}

TEST_F(MarkupTest, AppearanceClasses) {
    // The index is the m_nAppearance value, and each entry brings its own leading space because it
    // is appended straight to "navbar-nav". Value 3, for example, gives "nav navbar-nav nav-pills
    // nav-stacked", while 0 and 6 add nothing.
    const QStringList expected{"",
                               " nav-pills",
                               " nav-pills nav-justified",
                               " nav-pills nav-stacked",
                               " nav-tabs",
                               " nav-tabs nav-justified",
                               ""};
    CPagewrightExtension object;
    object.m_aButtons.clear();
    for (int appearance = 0; appearance < expected.size(); ++appearance) {
        object.m_nAppearance = appearance;
        EXPECT_TRUE(object.GetHtml(nullptr).contains("      <ul class=\"nav navbar-nav" +
                                                     expected[appearance] + "\">\r\n"))
            << appearance;
    }
}

// One button per case; the expected lines must appear in this order, each run
// between empty entries as consecutive lines, and the forbidden texts not at all.
struct ButtonCase {
    const char* name;
    // Runs before the test calls MenuChanged, so a case can replace m_aButtons without making that
    // call itself.
    std::function<void(CPagewrightExtension&)> setup;
    QStringList lines;
    // Searched for in the whole output, frame included, so a text that the frame itself contains
    // can't be listed here.
    QStringList absent;
};

// Turns {"a", "b", "", "c"} into {{"a", "b"}, {"c"}}. An empty entry is a separator and so can't
// stand for an expected empty line.
QList<QStringList> SplitRuns(const QStringList& lines) {
    // Starting with one empty run keeps runs.last() valid for the first line.
    QList<QStringList> runs(1);
    for (const QString& line : lines) {
        if (line.isEmpty()) {
            runs.append(QStringList());
        } else {
            runs.last().append(line);
        }
    }
    return runs;
}

TEST_F(MarkupTest, ButtonForms) {
    // Ends the anchor of a button that opens a panel. Buttons without a panel must not show it,
    // which several cases check by forbidding "caret".
    const QString caret = QStringLiteral(" <b class=\"caret\"></b></a>");
    const std::vector<ButtonCase> cases = {
        {"no groups: plain anchor, no panel",
         [](CPagewrightExtension& o) { o.m_aButtons = {MakeButton("Solo", "0", {})}; },
         {"      <li class=\"\">", "         <a href=\"#\">Solo</a>", "      </li>"},
         {"dropdown", "caret"}},
        {"first group empty: plain anchor even when later groups have links",
         [](CPagewrightExtension& o) {
             // MakeButton takes the caption, the layout text, which it stores in m_strURL, and one
             // link count per group. {0, 5} therefore means an empty G0 followed by G1 with the
             // links L0 to L4.
             o.m_aButtons = {MakeButton("B", "0", {0, 5})};
         },
         {"      <li class=\"\">", "         <a href=\"#\">B</a>", "      </li>"},
         {"dropdown", "L0"}},
        {"first group with one link: direct link with its target",
         [](CPagewrightExtension& o) {
             // A single link in the first group decides the form, whatever the second group holds.
             // Four links there include an L1, and its absence from the output shows that no panel
             // was written for them.
             CMenuItem button = MakeButton("B", "0", {1, 4});
             button.m_aItems[0].m_aItems[0] = MakeLink("x", "http://a.example/?q=1&r", "_blank");
             o.m_aButtons = {button};
         },
         {"      <li class=\"\">",
          "         <a href=\"http://a.example/?q=1&r\" target=\"_blank\">B</a>", "      </li>"},
         {"dropdown", "caret", "L1"}},
        {"direct link to a file: published address, icon and encoded caption",
         [](CPagewrightExtension& o) {
             // An entry reads "extension|folder". The file name is what follows the last backslash
             // of the link, so "C:\Docs\Report 2.pdf" becomes "./files/Report 2.pdf" with its
             // space kept.
             o.m_aPublishFolders = {"pdf|files"};
             CMenuItem button = MakeButton(QString::fromUtf8("R&D <é>"), "0", {1});
             button.m_strIcon = "file-pdf-o";
             button.m_aItems[0].m_aItems[0] =
                 MakeLink("x", "file://C:\\Docs\\Report 2.pdf", "_blank");
             o.m_aButtons = {button};
         },
         {"      <li class=\"\">",
          "         <a href=\"./files/Report 2.pdf\" target=\"_blank\"><i class=\"fa fa-file-pdf-o "
          "menu-icon\">&nbsp;</i>R&amp;D &lt;&#233;&gt;</a>",
          "      </li>"},
         {"file://", "caret"}},
        {"no link: icon and encoded caption on the plain anchor",
         [](CPagewrightExtension& o) {
             CMenuItem button = MakeButton(QString::fromUtf8("Ä & Ö"), "0", {});
             button.m_strIcon = "home";
             o.m_aButtons = {button};
         },
         {"      <li class=\"\">",
          "         <a href=\"#\"><i class=\"fa fa-home menu-icon\">&nbsp;</i>&#196; &amp; "
          "&#214;</a>",
          "      </li>"},
         {}},
        {"active button with icon and encoded caption",
         [](CPagewrightExtension& o) {
             CMenuItem button = MakeButton(QString::fromUtf8("R&D <b> é"), "0", {2});
             button.m_bActive = 1;
             button.m_strIcon = "home";
             o.m_aButtons = {button};
         },
         {"      <li class=\"active dropdown\">",
          "         <a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\"><i class=\"fa "
          "fa-home menu-icon\">&nbsp;</i>R&amp;D &lt;b&gt; &#233;" +
              caret},
         {}},
        {"active direct link",
         [](CPagewrightExtension& o) {
             // Without a panel the class is "active " with a trailing space, because the
             // "dropdown" that would follow it is left out. An inactive button without a panel
             // gets an empty class for the same reason.
             CMenuItem button = MakeButton("B", "0", {});
             button.m_bActive = 1;
             o.m_aButtons = {button};
         },
         {"      <li class=\"active \">"},
         {}},
        {"one group of two links under layout 0: one full-width column",
         [](CPagewrightExtension& o) { o.m_aButtons = {MakeButton("B", "0", {2})}; },
         {"         <ul class=\"dropdown-megamenu row\" style=\"min-width:170px\">",
          "            <li class=\"col-x\" style=\"width:100%\">", "               <ul>",
          "                  <li class=\"dropdown-header\">G0</li>",
          "                  <li><a href=\"page.html\">L0</a></li>",
          "                  <li><a href=\"page.html\">L1</a></li>", "               </ul>",
          "            </li>", "         </ul>", "      </li>"},
         {}},
        {"layout 0 with three groups",
         [](CPagewrightExtension& o) {
             // Three groups share the row as 100 / 3, written with four decimals as 33.3333.
             o.m_aButtons = {MakeButton("B", "0", {2, 2, 2})};
         },
         {"            <li class=\"col-x\" style=\"width:33.3333%\">"},
         {}},
        {"layout 0 with eight groups",
         [](CPagewrightExtension& o) {
             // The first group needs two links here, since a single one would turn the button into
             // a direct link. Eight groups then give 100 / 8 = 12.5.
             o.m_aButtons = {MakeButton("B", "0", {2, 1, 1, 1, 1, 1, 1, 1})};
         },
         {"            <li class=\"col-x\" style=\"width:12.5%\">"},
         {}},
        {"empty layout text reads as 0",
         [](CPagewrightExtension& o) {
             o.m_aButtons = {MakeButton("B", "", {2, 2})};
         },
         {"            <li class=\"col-x\" style=\"width:50%\">"},
         {}},
        {"layout 4 with two groups: two empty columns, each counting 100",
         [](CPagewrightExtension& o) {
             // The layout fixes four columns even though there are two groups. Each column counts
             // its text width, at least 100, plus 40, and the panel adds 30 once: 4 x 140 + 30 =
             // 590. The short texts here stay far below 100.
             o.m_aButtons = {MakeButton("B", "4", {2, 2})};
         },
         {"         <ul class=\"dropdown-megamenu row\" style=\"min-width:590px\">",
          "            <li class=\"col-25\">",
          "               <ul>",
          "                  <li class=\"dropdown-header\">G0</li>",
          "",
          "            <li class=\"col-25\">",
          "               <ul>",
          "                  <li class=\"dropdown-header\">G1</li>",
          "                  <li><a href=\"page.html\">L0</a></li>",
          "                  <li><a href=\"page.html\">L1</a></li>",
          "               </ul>",
          "            </li>",
          "            <li class=\"col-25\">",
          "               <ul>",
          "               </ul>",
          "            </li>",
          "            <li class=\"col-25\">",
          "               <ul>",
          "               </ul>",
          "            </li>",
          "         </ul>"},
         {}},
        {"layout 2 deals groups to the columns in turn",
         [](CPagewrightExtension& o) {
             // Group g goes to column g mod 2, so G0 and G2 share the first column and G1 gets the
             // second. Columns are written one after the other, which puts G2 ahead of G1 in the
             // markup.
             o.m_aButtons = {MakeButton("B", "2", {2, 1, 1})};
         },
         {"            <li class=\"col-50\">", "               <ul>",
          "                  <li class=\"dropdown-header\">G0</li>",
          "                  <li><a href=\"page.html\">L0</a></li>",
          "                  <li><a href=\"page.html\">L1</a></li>",
          "                  <li class=\"dropdown-header\">G2</li>",
          "                  <li><a href=\"page.html\">L0</a></li>", "               </ul>",
          "            </li>", "            <li class=\"col-50\">", "               <ul>",
          "                  <li class=\"dropdown-header\">G1</li>"},
         {}},
        {"layout 3 with a leading-digit text",
         [](CPagewrightExtension& o) { o.m_aButtons = {MakeButton("B", "3x", {2})}; },
         {"         <ul class=\"dropdown-megamenu row\" style=\"min-width:450px\">",
          "            <li class=\"col-33\">"},
         {}},
        {"layout outside 0 to 4 is laid out like layout 0",
         [](CPagewrightExtension& o) {
             o.m_aButtons = {MakeButton("B", "7", {2, 2})};
         },
         {"            <li class=\"col-x\" style=\"width:50%\">"},
         {"col-7", "col-100"}},
        {"layout 1 rows only; wide texts widen the column",
         [](CPagewrightExtension& o) {
             CMenuItem button = MakeButton("B", "1", {0, 0});
             // A group without a header text must not leave an empty header line, as the last
             // forbidden text checks.
             button.m_aItems[0].m_strText = "";
             // A link whose text is "---" becomes a divider, and its dashes must not reach the
             // page. The 20-letter text is the widest one and sets the column's width.
             button.m_aItems[0].m_aItems = {MakeLink("---"), MakeLink("abcdefghijklmnopqrst")};
             // This group has no links, yet its header is still written. The space turns into
             // &nbsp; there.
             button.m_aItems[1].m_strText = "Our work";
             o.m_aButtons = {button};
         },
         // 20 code units at 15 px are 150 px wide: 40 + 30 + 150.
         {"         <ul class=\"dropdown-megamenu row\" style=\"min-width:220px\">",
          "            <li class=\"col-100\">", "               <ul>",
          "                  <li class=\"divider\"></li>",
          "                  <li><a href=\"page.html\">abcdefghijklmnopqrst</a></li>",
          "                  <li class=\"dropdown-header\">Our&nbsp;work</li>",
          "               </ul>"},
         {">---<", "dropdown-header\"></li>"}},
        {"no wrap off: no style on the panel",
         [](CPagewrightExtension& o) {
             o.m_bNoWrap = 0;
             o.m_aButtons = {MakeButton("B", "1", {2})};
         },
         {"         <ul class=\"dropdown-megamenu row\">"},
         {"min-width"}},
        {"link icons before the text, targets verbatim",
         [](CPagewrightExtension& o) {
             CMenuItem button = MakeButton("B", "1", {2});
             button.m_aItems[0].m_aItems[0].m_strIcon = "star";
             // The second link keeps the empty target from MakeLink, and its expected line shows
             // that no target attribute is written then.
             button.m_aItems[0].m_aItems[0].m_strTarget = "frame 1";
             button.m_aItems[0].m_aItems[1].m_strText = "a<b";
             o.m_aButtons = {button};
         },
         {"                  <li><a href=\"page.html\" target=\"frame 1\"><i class=\"fa fa-star "
          "menu-icon\">&nbsp;</i>L0</a></li>",
          "                  <li><a href=\"page.html\">a<b</a></li>"},
         {}},
        {"right-aligned text puts the link icon after the text",
         [](CPagewrightExtension& o) {
             o.m_nTextAlign = 2;
             CMenuItem button = MakeButton("B", "1", {2});
             button.m_aItems[0].m_aItems[0].m_strIcon = "star";
             o.m_aButtons = {button};
         },
         {"                  <li><a href=\"page.html\">L0<i class=\"fa fa-star "
          "menu-icon\">&nbsp;</i></a></li>"},
         {}},
        {"file links point where the copy is published",
         [](CPagewrightExtension& o) {
             // Only pdf has a folder, so the txt file is expected directly beside the page. The
             // two links also cover both separators, a backslash and a slash before the file name.
             o.m_aPublishFolders = {"pdf|files"};
             CMenuItem button = MakeButton("B", "1", {2});
             button.m_aItems[0].m_aItems[0].m_strURL = "file://C:\\Docs\\Report 2.pdf";
             button.m_aItems[0].m_aItems[1].m_strURL = "file:///home/me/notes.txt";
             o.m_aButtons = {button};
         },
         {"                  <li><a href=\"./files/Report 2.pdf\">L0</a></li>",
          "                  <li><a href=\"./notes.txt\">L1</a></li>"},
         {"file://"}},
    };
    for (const ButtonCase& c : cases) {
        SCOPED_TRACE(c.name);
        CPagewrightExtension object;
        c.setup(object);
        object.MenuChanged();
        const QString html = object.GetHtml(nullptr);
        qsizetype from = 0;
        for (const QStringList& run : SplitRuns(c.lines)) {
            // The added line break makes the last line of the run match to its end, so a longer
            // line that merely begins the same way does not count.
            const qsizetype at = html.indexOf(run.join("\r\n") + "\r\n", from);
            EXPECT_GE(at, 0) << run.join("\n").toStdString() << "\n---\n" << html.toStdString();
            // A run that isn't found gives -1, and max then keeps the earlier position so that the
            // remaining runs are still checked. The position is the start of the match, not its
            // end, so order is compared by where runs begin.
            from = std::max(from, at);
        }
        for (const QString& text : c.absent) {
            EXPECT_FALSE(html.contains(text)) << text.toStdString();
        }
        // No button, whatever its form, may change the frame around the list.
        EXPECT_TRUE(html.startsWith(kFrameStart));
        EXPECT_TRUE(html.endsWith(kFrameEnd));
    }
}

namespace {

// Records how GetHtml measures; every code unit is 10 pixels wide.
struct MeasureLog {
    int created = 0;
    QList<CFontDesc> fonts;
    QStringList texts;
    int dpi = 96;
};
// Global because GetHtml gets its measurer from the factory and the test never holds the object
// itself. It has to be reset before each measured call, or counts would add up.
MeasureLog g_log;

class CRecordingMeasurer : public CTextMeasurer {
public:
    void SelectFont(const CFontDesc& font) override { g_log.fonts.append(font); }
    QSize TextExtent(const QString& text) override {
        // Logs the text as it arrives, which lets the test see that it was measured before any
        // encoding.
        g_log.texts.append(text);
        return QSize(int(text.size()) * 10, 12);
    }
    int VerticalDpi() const override { return g_log.dpi; }
};

}  // namespace

TEST_F(MarkupTest, OneMeasuringFontPerCallAtTheScreenResolution) {
    // Replaces the factory that SetUp registered. Nothing needs restoring here, as TearDown
    // unregisters whichever one is in place.
    SetScreenTextMeasurerFactory([]() -> std::unique_ptr<CTextMeasurer> {
        ++g_log.created;
        return std::make_unique<CRecordingMeasurer>();
    });
    struct Dpi {
        int dpi;
        int height;
    };
    // 11 points: -MulDiv(11, D, 72), then MulDiv(h, 96, D) unless D is 96.
    for (const Dpi& d : {Dpi{96, -15}, Dpi{120, -14}, Dpi{144, -15}, Dpi{72, -15}}) {
        g_log = MeasureLog{};
        // Must follow the reset, which puts the resolution back to 96.
        g_log.dpi = d.dpi;
        CPagewrightExtension object;
        object.m_strFontName = "Liberation Serif";
        const QString html = object.GetHtml(nullptr);
        EXPECT_EQ(g_log.created, 1) << d.dpi;
        // Fatal, because the next lines read the first entry.
        ASSERT_EQ(g_log.fonts.size(), 1);
        EXPECT_EQ(g_log.fonts[0].face, "Liberation Serif");
        EXPECT_EQ(g_log.fonts[0].height, d.height) << d.dpi;
        EXPECT_FALSE(g_log.fonts[0].italic);
        // 4 buttons x 4 groups x (header + 4 links), unencoded.
        EXPECT_EQ(g_log.texts.size(), 80);
        // One such header in each of the four buttons. The plain space matters: the markup has
        // &nbsp; there, and measuring that would make the column too wide.
        EXPECT_EQ(g_log.texts.count("Group 1"), 4);
        // "Pagewright" at 10 px a code unit is exactly 100: the column stays 100.
        EXPECT_TRUE(html.contains("style=\"min-width:590px\""));
    }
    // Without a panel to size nothing is measured.
    g_log = MeasureLog{};
    CPagewrightExtension object;
    object.m_bNoWrap = 0;
    object.GetHtml(nullptr);
    // Neither count can be negative, so a sum of zero means that both are zero: no measurer was
    // even created.
    EXPECT_EQ(g_log.created + g_log.texts.size(), 0);
}

TEST(EncodeText, EntitiesAndCodeUnits) {
    // Characters from 128 on become decimal references, while 127 is still copied, so the pair 127
    // and 128 marks the boundary. Quotes pass unchanged. U+1F600 takes two code units in a
    // QString, and they must be joined into 128512 rather than encoded one by one.
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"", ""},
        {"ABOUT", "ABOUT"},
        {"R&D <b>", "R&amp;D &lt;b&gt;"},
        {"\"quoted\" 'single'", "\"quoted\" 'single'"},
        {QString::fromUtf8("caf\u00e9"), "caf&#233;"},
        {QString(QChar(127)) + QChar(128), QString(QChar(127)) + "&#128;"},
        // Outside the basic plane: one reference of the code point.
        {QString::fromUtf8("\U0001F600"), "&#128512;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeText(c.in), c.out) << c.in.toStdString();
    }
}

TEST(FormatNumber, TrimsTheFraction) {
    // Values are rounded to the given decimals, then trailing zeros of the fraction go: 2/3 gives
    // 0.67, 25 has no point left, and 100 keeps its own zeros. The last value, near the top of the
    // float range, needs 39 digits written without an exponent, so a short fixed buffer would not
    // do.
    const struct {
        float value;
        int decimals;
        const char* text;
    } cases[] = {
        {25.0f, 4, "25"},
        {12.5f, 4, "12.5"},
        {100.0f / 3.0f, 4, "33.3333"},
        {100.0f / 7.0f, 4, "14.2857"},
        {0.00001f, 4, "0"},
        {-2.5f, 4, "-2.5"},
        {2.0f / 3.0f, 2, "0.67"},
        {7.25f, 0, "7"},
        {100.0f, 4, "100"},
        {3.4e38f, 4, "339999995214436424907732413799364296704"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatNumber(c.value, c.decimals), c.text) << c.value;
    }
}
