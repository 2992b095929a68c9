// Characters outside the basic plane, lone surrogates and double quotes on
// their way into the markup, and the stored texts they come from.

#include <functional>

#include "output/EncodeText.h"
#include "tests/core/ArchiveTestUtil.h"
#include "tests/output/OutputTestSupport.h"

namespace {

// Each of these holds one character that takes two UTF-16 code units, at the end, at the start and
// alone.
const QString kSmile = QString::fromUtf8("Smile \U0001F600");
const QString kBold = QString::fromUtf8("\U0001D401old");
const QString kExtB = QString::fromUtf8("\U00020BB7");  // CJK Extension B
// Together the halves form the character of kSmile: 0x10000 + 0x3D * 0x400 + 0x200 is 0x1F600, or
// 128512 in decimal. Alone, neither is a character.
const QChar kHigh(char16_t(0xD83D));
const QChar kLow(char16_t(0xDE00));

// A pair becomes one reference with the number of the whole character; the first and last
// characters above the basic plane, 65536 and 1114111, mark the limits. A half without its partner
// becomes 65533, the replacement character. In high, high, low the first half is replaced and the
// other two still join, so a failed match must not swallow the next unit. Code 127 stays as it is
// and 128 is the first to be encoded. Double quotes are left alone here.
TEST(EncodeTextCodePoints, OneReferencePerCharacter) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {kSmile, "Smile &#128512;"},
        {kBold, "&#119809;old"},
        {kExtB, "&#134071;"},
        {QString::fromUtf8("\U00010000\U0010FFFF"), "&#65536;&#1114111;"},
        // The basic plane is unchanged: one reference per code unit above 127.
        {QString::fromUtf8("caf\u00e9 \uFFFF"), "caf&#233; &#65535;"},
        {QString(QChar(127)) + QChar(128), QString(QChar(127)) + "&#128;"},
        {"R&D <b> \"q\"", "R&amp;D &lt;b&gt; \"q\""},
        // Halves without their partner.
        {QString("a") + kHigh + "b", "a&#65533;b"},
        {QString("a") + kLow + "b", "a&#65533;b"},
        {QString(kHigh), "&#65533;"},
        {QString(kLow), "&#65533;"},
        {QString(kLow) + kHigh, "&#65533;&#65533;"},
        {QString(kHigh) + kHigh + kLow, "&#65533;&#128512;"},
        {QString(kHigh) + kLow + kLow, "&#128512;&#65533;"},
        {QString(kHigh) + "&", "&#65533;&amp;"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(EncodeText(c.in), c.out) << c.out.toStdString();
    }
}

// The counterpart to EncodeText: quotes are replaced, while "&", angle brackets and characters
// above 127 pass unchanged.
TEST(AttributeValue, QuotesOnly) {
    const struct {
        QString in;
        QString out;
    } cases[] = {
        {"", ""},
        {"\"", "&quot;"},
        {"Say \"hi\"", "Say &quot;hi&quot;"},
        {"\"\"x\"", "&quot;&quot;x&quot;"},
        // Everything else verbatim, "&" and markup included.
        {"a.php?x=1&y=<2>'3'", "a.php?x=1&y=<2>'3'"},
        {kSmile, kSmile},
    };
    for (const auto& c : cases) {
        // Starts with some text to show that the value is appended and does not replace what is
        // there.
        CString out = "=";
        AppendAttributeValue(out, c.in);
        EXPECT_EQ(out, "=" + c.out) << c.in.toStdString();
    }
}

using TextEncodingTest = FixedMeasurerTest;

// A bar with one button: a direct link when `links` is 1, a panel otherwise.
CPagewrightExtension& OneButton(CPagewrightExtension& object, int links) {
    // The links are named L0, L1 and so on and have the address page.html. Since the menu is
    // replaced here, changes to the button have to follow this call; the returned reference allows
    // them in the same statement.
    object.m_aButtons = {MakeButton("B", "0", {links})};
    object.MenuChanged();
    return object;
}

// The caption goes through a different anchor for each count: 0 links give "#", 1 link gives the
// address of that link, and 2 give the toggle of a panel. The encoded caption must be the same in
// all three.
TEST_F(TextEncodingTest, CaptionsCarryWholeCharacters) {
    const struct {
        QString caption;
        QString encoded;
    } cases[] = {
        {kSmile, "Smile &#128512;"},        {kBold, "&#119809;old"},
        {kExtB + "x", "&#134071;x"},        {QString("a") + kHigh, "a&#65533;"},
        {QString(kLow) + "b", "&#65533;b"},
    };
    for (const auto& c : cases) {
        for (const int links : {0, 1, 2}) {
            CPagewrightExtension object;
            OneButton(object, links).m_aButtons[0].m_strText = c.caption;
            const QString html = object.GetHtml(nullptr);
            const QString anchor = links == 0 ? "         <a href=\"#\">" + c.encoded + "</a>\r\n"
                                   : links == 1
                                       ? "         <a href=\"page.html\">" + c.encoded + "</a>\r\n"
                                       : "         <a href=\"#\" class=\"dropdown-toggle\" "
                                         "data-toggle=\"dropdown\">" +
                                             c.encoded + " <b class=\"caret\"></b></a>\r\n";
            EXPECT_TRUE(html.contains(anchor)) << c.encoded.toStdString() << " " << links;
            // Searches the whole output, so a half of a pair that reached any other place in the
            // markup is found too.
            for (const QChar ch : html) {
                ASSERT_FALSE(ch.isSurrogate()) << c.encoded.toStdString();
            }
        }
    }
}

// Each case puts a double quote into one value that ends up in an attribute. Left as it is, it
// would close the attribute early: the icon name with x= in it would add an attribute of its own.
// The "&" in the address stays unencoded.
TEST_F(TextEncodingTest, QuotesStayInsideEachAttribute) {
    const struct {
        const char* name;
        int links;
        std::function<void(CPagewrightExtension&)> set;
        QString expected;
    } cases[] = {
        {"mobile title", 0, [](auto& o) { o.m_strMobileTitle = "Say \"hi\""; },
         "         <button type=\"button\" title=\"Say &quot;hi&quot;\" "
         "aria-label=\"Say &quot;hi&quot;\" class=\"navbar-toggle\" data-toggle=\"collapse\" "
         "data-target=\".$ID$-navbar-collapse\">\r\n"},
        {"button address", 1,
         [](auto& o) { o.m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL = "a.php?q=\"x\"&y=1"; },
         "         <a href=\"a.php?q=&quot;x&quot;&y=1\">B</a>\r\n"},
        {"button target", 1,
         [](auto& o) { o.m_aButtons[0].m_aItems[0].m_aItems[0].m_strTarget = "win\"2"; },
         "         <a href=\"page.html\" target=\"win&quot;2\">B</a>\r\n"},
        {"button icon", 1, [](auto& o) { o.m_aButtons[0].m_strIcon = "star\" x=\"y"; },
         "         <a href=\"page.html\"><i class=\"fa fa-star&quot; x=&quot;y menu-icon\">"
         "&nbsp;</i>B</a>\r\n"},
        {"panel link", 2,
         [](auto& o) {
             // The second link of the panel, hence the text L1 in the expected line. Address,
             // target and icon are set together to cover all three attributes in one element.
             CMenuItem& link = o.m_aButtons[0].m_aItems[0].m_aItems[1];
             link.m_strURL = "\"a\".html";
             link.m_strTarget = "\"t\"";
             link.m_strIcon = "i\"";
         },
         "                  <li><a href=\"&quot;a&quot;.html\" target=\"&quot;t&quot;\">"
         "<i class=\"fa fa-i&quot; menu-icon\">&nbsp;</i>L1</a></li>\r\n"},
        {"panel link, icon after the text", 2,
         [](auto& o) {
             // With this alignment the icon follows the text, so its class is written at another
             // place in the element.
             o.m_nTextAlign = 2;
             o.m_aButtons[0].m_aItems[0].m_aItems[0].m_strIcon = "\"";
         },
         "                  <li><a href=\"page.html\">L0<i class=\"fa fa-&quot; menu-icon\">"
         "&nbsp;</i></a></li>\r\n"},
        // The published place of a file keeps the quotes of its name.
        {"file address", 1,
         [](auto& o) {
             // Without a folder mapping the address becomes "./" and the file name, and the quotes
             // in that name still have to be replaced.
             o.m_aButtons[0].m_aItems[0].m_aItems[0].m_strURL = "file:///home/me/say \"hi\".pdf";
         },
         "         <a href=\"./say &quot;hi&quot;.pdf\">B</a>\r\n"},
    };
    for (const auto& c : cases) {
        CPagewrightExtension object;
        OneButton(object, c.links);
        // Runs after OneButton, which would otherwise replace the items changed here.
        c.set(object);
        const QString html = object.GetHtml(nullptr);
        EXPECT_TRUE(html.contains(c.expected)) << c.name << "\n" << html.toStdString();
    }
}

// Between tags, the title, the group header and the link text are written with their quotes and
// markup, and an "&amp;" already typed is not encoded a second time. Spaces in the group header
// become "&nbsp;"; those in the title and the link text stay.
TEST_F(TextEncodingTest, TextContentKeepsItsQuotesAndMarkup) {
    CPagewrightExtension object;
    OneButton(object, 2);
    object.m_strMobileTitle = "Say \"hi\" <b>&amp;</b>";
    CMenuItem& group = object.m_aButtons[0].m_aItems[0];
    group.m_strText = "Our \"best\" <i>work</i>";
    group.m_aItems[0].m_strText = "He said \"x\" &amp; <b>y</b>";
    const QString html = object.GetHtml(nullptr);
    EXPECT_TRUE(
        html.contains("         <p id=\"$ID$-navbar-text\" class=\"navbar-text\">Say \"hi\" "
                      "<b>&amp;</b></p>\r\n"));
    EXPECT_TRUE(
        html.contains("                  <li class=\"dropdown-header\">"
                      "Our&nbsp;\"best\"&nbsp;<i>work</i></li>\r\n"));
    EXPECT_TRUE(
        html.contains("                  <li><a href=\"page.html\">"
                      "He said \"x\" &amp; <b>y</b></a></li>\r\n"));
}

// Records the texts GetHtml measures.
QStringList g_measured;

// The log is a global because the factory takes no context and the test has no hold on the
// measurer it creates. The fixed size makes the layout independent of the texts.
class CTextLog : public CTextMeasurer {
public:
    void SelectFont(const CFontDesc&) override {}
    QSize TextExtent(const QString& text) override {
        g_measured.append(text);
        return QSize(10, 10);
    }
    int VerticalDpi() const override { return 96; }
};

TEST_F(TextEncodingTest, StoredTextsStayAsTyped) {
    // Replaces the factory that the fixture has set; TearDown removes this one in turn.
    SetScreenTextMeasurerFactory(
        []() -> std::unique_ptr<CTextMeasurer> { return std::make_unique<CTextLog>(); });
    // The global outlives a single run of the test, so texts from an earlier run have to go.
    g_measured.clear();

    CPagewrightExtension object;
    OneButton(object, 2);
    object.m_bNoWrap = 1;
    object.m_strMobileTitle = "Say \"hi\"";
    CMenuItem& button = object.m_aButtons[0];
    button.m_strText = kSmile;
    button.m_strIcon = "star\"";
    CMenuItem& group = button.m_aItems[0];
    group.m_strText = kBold + " \"g\"";
    group.m_aItems[0].m_strText = kExtB + QString(kHigh) + "&";
    group.m_aItems[0].m_strURL = "a.php?q=\"x\"&y=1";
    group.m_aItems[0].m_strTarget = "win\"2";
    group.m_aItems[1].m_strURL = "file:///home/me/say \"hi\".pdf";
    // Taken after the last change and before GetHtml, as the reference for both the unchanged menu
    // and the loaded one.
    const CMenuItemArray typed = object.m_aButtons;

    const QString html = object.GetHtml(nullptr);
    // Makes sure that encoding took place in this run; otherwise the unchanged texts below would
    // prove nothing.
    ASSERT_TRUE(html.contains("&#128512;"));
    ASSERT_TRUE(html.contains("&quot;"));

    EXPECT_EQ(object.m_strMobileTitle, "Say \"hi\"");
    EXPECT_TRUE(object.m_aButtons == typed);
    // The panel's width is taken from the texts as typed.
    EXPECT_EQ(g_measured,
              QStringList({kBold + " \"g\"", kExtB + QString(kHigh) + "&", QStringLiteral("L1")}));
    // The host enumerates the addresses as stored.
    QStringList urls;
    // The addresses come in menu order: the button's layout "0", the group's marker, then the
    // links. The file address appears as stored, not as the "./" form used in the markup.
    for (int i = 0; i < object.GetURLCount(); ++i) {
        urls.append(object.GetURL(i));
    }
    EXPECT_EQ(urls,
              QStringList({"0", "PARENT", "a.php?q=\"x\"&y=1", "file:///home/me/say \"hi\".pdf"}));
    // And the project keeps them.
    CPagewrightExtension loaded;
    // The first link text includes a lone surrogate half, which would not survive a conversion to
    // UTF-8, so the stored form has to keep it in another way.
    LoadBlock(loaded, StoreBlock(object));
    EXPECT_EQ(loaded.m_strMobileTitle, "Say \"hi\"");
    EXPECT_TRUE(loaded.m_aButtons == typed);
}

}  // namespace
