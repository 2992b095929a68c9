/*
 * Checks how CPageEmbedder puts the bar's styles, markup and scripts into a finished HTML page,
 * and how EmbedSourcePage does the same for a page read from a folder. Results are compared byte
 * for byte: BarParts() gives the embedder its input, the constants hold the blocks it must
 * produce, and Expand() sets those into short patterns. Many tests feed a result back in, since a
 * second run must change nothing. The fixture near the end builds real files, links and a FIFO in
 * a temporary folder and checks outcome, bytes and warning.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QTemporaryDir>

#include "host/publish/PageEmbedder.h"
#include "host/publish/SourcePage.h"

namespace {

// The input that matches the constants below; a change here needs the same change there. The title
// appears in none of the expected blocks. The ready script holds "</x>" on purpose: kPlugins
// expects it as "<\/x>", so that a "</" in the script cannot end the script element early.
CPageParts BarParts() {
    CPageParts parts;
    parts.title = "not used";
    parts.scripts = {"js/jquery-1.12.4.min.js"};
    parts.styleSheets = {"font-awesome/css/font-awesome.min.css"};
    parts.headerHtml = "<script type=\"text/javascript\" src=\"js/collapse.js\"></script>\r\n";
    parts.css = "#nav { color: red; }\r\n";
    // The width 480 comes out as "@media (max-width: 480px)" around these rules in kStyles.
    parts.breakpointCss = {{480, ".a { }\r\n"}};
    parts.markup = "<nav id=\"nav\">\r\n</nav>\r\n";
    parts.readyScript = "   go('</x>');\r\n";
    return parts;
}

// What the embedder puts into a page with CR LF line ends, for BarParts().
const QByteArray kStyles =
    "<!-- arbelon:styles:begin -->\r\n"
    "<link rel=\"stylesheet\" href=\"font-awesome/css/font-awesome.min.css\">\r\n"
    "<style>\r\n#nav { color: red; }\r\n@media (max-width: 480px)\r\n{\r\n.a { }\r\n}\r\n"
    "</style>\r\n"
    "<!-- arbelon:styles:end -->\r\n";
// Unlike the other blocks this one ends without a line end: the bar takes the marker's place in
// the middle of a line, and what followed the marker has to follow the bar unchanged.
const QByteArray kBar =
    "<!-- arbelon:begin -->\r\n<nav id=\"nav\">\r\n</nav>\r\n<!-- arbelon:end -->";
// Kept apart from kPlugins because it is left out when the page loads a jQuery of its own. It has
// to come before the plugins and the ready script, which use jQuery.
const QByteArray kJQuery = "<script src=\"js/jquery-1.12.4.min.js\"></script>\r\n";
const QByteArray kPlugins =
    "<script type=\"text/javascript\" src=\"js/collapse.js\"></script>\r\n"
    "<script>\r\njQuery(document).ready(function($)\r\n{\r\n   go('<\\/x>');\r\n});\r\n"
    "</script>\r\n"
    "<!-- arbelon:scripts:end -->\r\n";
// Stands alone because kJQuery, when present, goes between this mark and kPlugins, which ends with
// the closing mark.
const QByteArray kScriptsBegin = "<!-- arbelon:scripts:begin -->\r\n";

// `pattern` with {S} the styles, {B} the bar, {J} the scripts with jQuery
// and {Q} those without; in LF when `lf`.
QByteArray Expand(QByteArray pattern, bool lf) {
    // Turns a block into the line ends of the page under test. It works on a copy, as replace()
    // changes the array it is called on and the constants are shared by the tests.
    auto eol = [&](const QByteArray& text) {
        return lf ? QByteArray(text).replace("\r\n", "\n") : text;
    };
    // The blocks hold braces in their CSS and script but none of the four placeholders, so a later
    // replace() cannot hit text that an earlier one put in.
    return pattern.replace("{S}", eol(kStyles))
        .replace("{B}", eol(kBar))
        .replace("{J}", eol(kScriptsBegin + kJQuery + kPlugins))
        .replace("{Q}", eol(kScriptsBegin + kPlugins));
}

// The page with the bar, or no value when it is not embedded.
std::optional<QByteArray> Embedded(const CPageEmbedder& embedder, const QByteArray& page) {
    // A refused page and a page without a marker both come back as no value; tests that need to
    // tell them apart look at the outcome itself.
    CEmbedding embedding = embedder.Embed(page);
    if (embedding.outcome != CEmbedding::EOutcome::Embedded) {
        return std::nullopt;
    }
    // The move is written out because a member of a local object is not moved by itself on return.
    return std::move(embedding.page);
}

// Builds a new embedder for each call, so a repeated run can rely only on what the page holds and
// not on anything kept from the first run.
std::optional<QByteArray> Embed(const QByteArray& page) {
    return Embedded(CPageEmbedder(BarParts()), page);
}

// The page is cut into pieces at the places where something is put in, so the expected result is
// the same pieces with the blocks between them.
TEST(PageEmbedder, KeepsEveryByteOfAHandWrittenPage) {
    // A byte-order mark, CR LF, upper-case tags, attributes on the body,
    // inline scripts, a last line without a line end, and text that only
    // looks like a marker or a closing tag in a comment, a title, a script,
    // a text area and an attribute value.
    const QByteArray before =
        "\xEF\xBB\xBF<!DOCTYPE html>\r\n"
        "<HTML Lang=\"de\">\r\n"
        "<HEAD>\r\n"
        "  <META charset=\"utf-8\">\r\n"
        "  <title>Brot </head> &amp; Kuchen</title>\r\n"
        "  <!-- arbelon: the bar goes where the marker is -->\r\n"
        "  <!-- <script src=\"jquery.js\"></script> -->\r\n"
        "  <script src=\"app.js\"></script>\r\n"
        "  <script>\r\n"
        "    var note = '<!-- arbelon --> </head> </body>';\r\n"
        "  </script>\r\n"
        "  <style>body { margin: 0 }</style>\r\n";
    // Starts at the real end of the head, because the styles go right before it. The "</head>" in
    // the title and the one in the script above come earlier and must not be taken for it.
    const QByteArray inHead =
        "</HEAD>\r\n"
        "<BODY class=\"home\" data-x='a>b'>\r\n"
        "<textarea><!-- arbelon --></textarea>\r\n"
        "<div title=\"<!-- arbelon -->\">\r\n"
        "\t";
    // In capitals and without spaces, which still counts. The two spelled like markers before it,
    // in the text area and in the title attribute, must stay as they are.
    const QByteArray marker = "<!--ARBELON-->";
    const QByteArray inBody =
        "   \r\n"
        "</div>\r\n"
        "<p>Br\xC3\xB6tchen\ttab  \r\n"
        "<script>document.write('</BODY>')</script>\r\n";
    // The scripts go before this closing tag and not before the "</BODY>" that the script writes.
    // The last line has no line end and must not gain one.
    const QByteArray after =
        "</BODY>\r\n"
        "</HTML>";
    // The expected page includes kJQuery: the only jQuery script tag of the page stands in a
    // comment, so it loads nothing.
    const std::optional<QByteArray> embedded = Embed(before + inHead + marker + inBody + after);
    ASSERT_TRUE(embedded);
    EXPECT_EQ(*embedded, before + kStyles + inHead + kBar + inBody + kScriptsBegin + kJQuery +
                             kPlugins + after);
    // A second run finds its own marks, takes the old blocks out and puts equal ones in, so the
    // result must be the same to the byte.
    EXPECT_EQ(Embed(*embedded), embedded);
}

TEST(PageEmbedder, ASecondRunReplacesOnlyWhatItPutThere) {
    // Has LF line ends, so the blocks are written, found and taken out again in that form too.
    const QByteArray page =
        "<html>\n<head>\n<title>x</title>\n</head>\n<body>\n<!-- arbelon -->\n</body>\n</html>\n";
    const QByteArray first = *Embed(page);
    // A changed design with other markup and with no style sheets or scripts of its own. Lines
    // left over from the first run would show up in the comparison.
    CPageParts other = BarParts();
    other.markup = "<nav id=\"other\"></nav>";
    other.styleSheets.clear();
    other.scripts.clear();
    const CPageEmbedder changed(other);
    // Replacing an older bar must give the same page as embedding the new one into the untouched
    // page; the next check does it once more on top of that.
    EXPECT_EQ(Embedded(changed, first), Embedded(changed, page));
    EXPECT_EQ(Embedded(changed, *Embedded(changed, first)), Embedded(changed, page));
}

// Checks LoadsJQuery() by itself and then its effect on the embedded page. Only the src of a real
// script tag counts, in any letter case; comments, script text, data-src, style sheets and the
// embedder's own block do not.
TEST(PageEmbedder, JQueryOnlyWhenThePageLoadsNone) {
    struct CCase {
        const char* page;
        // Whether the page loads jQuery by itself, which means that the embedder must leave its
        // copy out.
        bool loads;
    };
    const CCase cases[] = {
        {"<script src=\"js/jquery.min.js\"></script>", true},
        {"<SCRIPT SRC='//code.jQuery.com/jquery-3.7.1.js' defer></SCRIPT>", true},
        {"<script type=module src=/lib/JQUERY.js></script>", true},
        {"<script src=\"app.js\"></script>", false},
        {"<!-- <script src=\"jquery.js\"></script> -->", false},
        {"<script>var s = '<script src=jquery.js>';</script>", false},
        {"<script data-src=\"jquery.js\"></script>", false},
        {"<link rel=\"stylesheet\" href=\"jquery-ui.css\">", false},
        {"<!-- arbelon:scripts:begin --><script src=\"jquery.js\"></script>"
         "<!-- arbelon:scripts:end -->",
         false},
    };
    for (const CCase& c : cases) {
        // The cases hold only what matters for jQuery; the marker is added here because without
        // one nothing would be embedded.
        const QByteArray page = QByteArray(c.page) + "<!-- arbelon -->";
        EXPECT_EQ(LoadsJQuery(page), c.loads) << c.page;
        const QByteArray embedded = *Embed(page);
        // Counts the file name of the embedder's own copy, which none of the case pages contains:
        // one when it was added, none when the page has its own.
        EXPECT_EQ(embedded.count("jquery-1.12.4.min.js"), c.loads ? 0 : 1) << c.page;
        // After the first run the page may hold a jQuery tag inside the scripts block. If that
        // counted as the page's own, the second run would drop it and the page would lose jQuery.
        EXPECT_EQ(Embed(embedded), embedded) << c.page;
    }
}

// Pairs of page and pattern. Without a closing head tag the styles go before the body tag, or
// right before the bar when there is neither; without a closing body tag the scripts go before the
// closing html tag, or to the end of the page. For example "<p>a</p><!-- arbelon --><p>b</p>"
// becomes "<p>a</p>{S}{B}<p>b</p>{J}".
TEST(PageEmbedder, EdgeCases) {
    struct CCase {
        const char* page;
        const char* expected;  // nullptr: not embedded
        // Tells which line ends the blocks must have. False also covers pages without a line end,
        // which get CR LF.
        bool lf = false;
    };
    const CCase cases[] = {
        // Where the pieces go, and pages that leave tags out.
        {"<html><head></head><body><!-- arbelon --></body></html>",
         "<html><head>{S}</head><body>{B}{J}</body></html>"},
        {"<head>\n</head>\n<body>\n<!-- arbelon -->\n</body>\n",
         "<head>\n{S}</head>\n<body>\n{B}\n{J}</body>\n", true},
        {"<title>x</title>\n<body class=a>\n<!-- arbelon -->\n</body>",
         "<title>x</title>\n{S}<body class=a>\n{B}\n{J}</body>", true},
        {"<p>a</p><!-- arbelon --><p>b</p>", "<p>a</p>{S}{B}<p>b</p>{J}"},
        {"<!-- arbelon -->", "{S}{B}{J}"},
        {"<head></head><!-- arbelon --></HTML>", "<head>{S}</head>{B}{J}</HTML>"},
        {"<Head></hEAD ><Body><!-- arbelon --></BODY >", "<Head>{S}</hEAD ><Body>{B}{J}</BODY >"},
        // The line ends of the first line, not counting the marker's own.
        {"a\r\nb\n<!-- arbelon -->", "a\r\nb\n{S}{B}{J}"},
        {"<!--\r\narbelon\r\n-->\n", "{S}{B}\n{J}", true},
        // What counts as a marker.
        {"<!--arbelon-->", "{S}{B}{J}"},
        {"<!--  Arbelon\t-->", "{S}{B}{J}"},
        {"<!-- arbelon --!>", "{S}{B}{J}"},
        {"<!--><!-- arbelon -->", "<!-->{S}{B}{J}"},
        {"<!-- arbelon: here -->", nullptr},
        {"<!-- <!-- arbelon --> -->", nullptr},
        {"<div title=\"a>b <!-- arbelon -->\"></div>", nullptr},
        {"<textarea><!-- arbelon --></textarea>", nullptr},
        {"<script>'</scriptx><!-- arbelon -->'</script >", nullptr},
        {"<script>'</scriptx><!-- arbelon -->'</script ><!-- arbelon -->",
         "<script>'</scriptx><!-- arbelon -->'</script >{S}{B}{J}"},
        {"<p>no marker</p>", nullptr},
        {"", nullptr},
        // Closing tags that are not tags.
        {"<head><!-- </head> --><script>'</head>'</script></head><body><!-- arbelon --></body>",
         "<head><!-- </head> --><script>'</head>'</script>{S}</head><body>{B}{J}</body>"},
        // A page that ends inside a comment, a tag or a script.
        {"<body><!-- arbelon --><!-- open </body>", "{S}<body>{B}{J}<!-- open </body>"},
        {"<body><!-- arbelon --><p></body ", "{S}<body>{B}{J}<p></body "},
        {"<!-- arbelon --><script>x = '</body>';", "{S}{B}{J}<script>x = '</body>';"},
        {"<!-- arbelon --></", "{S}{B}{J}</"},
        {"<!-- arbelon --><", "{S}{B}<{J}"},
        // Several markers, and what earlier runs left.
        {"<body><!-- arbelon --><!-- arbelon --></body>", "{S}<body>{B}<!-- arbelon -->{J}</body>"},
        {"<head><!-- arbelon:styles:begin -->old<!-- arbelon:styles:end -->\r\n</head><body>"
         "<!-- arbelon:begin -->old<!-- arbelon:end --><!-- ARBELON:SCRIPTS:BEGIN -->old"
         "<!-- arbelon:scripts:end --></body>",
         "<head>{S}</head><body>{B}{J}</body>"},
        {"<body><!-- arbelon -->x<!-- arbelon:begin -->old<!-- arbelon:end --></body>",
         "{S}<body>{B}x<!-- arbelon -->{J}</body>"},
        {"<body><!-- arbelon:begin -->x</body>", nullptr},
        // Stray marks the designer left never pair with the blocks.
        {"<!-- arbelon:styles:begin -->x<!-- arbelon --></head>x<",
         "<!-- arbelon:styles:begin -->x{B}{S}</head>x<{J}"},
        {"<head><!-- arbelon:styles:begin -->'<!-- arbelon:styles:begin --><!-- "
         "arbelon:styles:end --><!-- arbelon:styles:end -->'<!-- arbelon -->",
         "<head>'{S}{B}{J}"},
        {"<body><!-- arbelon:end --><!-- arbelon --></body>",
         "{S}<body><!-- arbelon:end -->{B}{J}</body>"},
        // An end mark the page leaves open still closes its block; the page
        // without it ends nowhere open.
        {"<!-- arbelon -->x<!-- arbelon:scripts:begin -->old<!-- arbelon:scripts:end",
         "{S}{B}x{J}"},
    };
    for (const CCase& c : cases) {
        const std::optional<QByteArray> embedded = Embed(c.page);
        // No expected text covers a refusal as well as a page without a marker; which of the two
        // it is gets checked in RefusesPagesTheBarCannotGoInto.
        if (!c.expected) {
            EXPECT_FALSE(embedded) << c.page;
            continue;
        }
        ASSERT_TRUE(embedded) << c.page;
        EXPECT_EQ(*embedded, Expand(c.expected, c.lf)) << c.page;
        // Each embedded case is run again, so the odd pages, such as those that end inside a
        // comment or a tag, must also be stable.
        EXPECT_EQ(Embed(*embedded), embedded) << c.page;
    }
}

// UTF-16 or UTF-32 text of `text`, with its byte-order mark.
QByteArray Encoded(const QByteArray& text, QStringConverter::Encoding encoding) {
    // The mark has to be asked for with the flag. The refusals below name the encoding "by its
    // byte-order mark", so the pages need one.
    QStringEncoder encode(encoding, QStringEncoder::Flag::WriteBom);
    return encode(QString::fromUtf8(text));
}

TEST(PageEmbedder, RefusesPagesTheBarCannotGoInto) {
    using EOutcome = CEmbedding::EOutcome;
    struct CCase {
        // A QByteArray and not a C string: UTF-16 and UTF-32 text holds zero bytes, at which a C
        // string would end.
        QByteArray page;
        EOutcome outcome;
        std::string message;  // for Refused
    };
    auto inside = [](const std::string& element) {
        return "line 2: the marker is inside <" + element + ">, where the bar cannot show";
    };
    // Used in four encodings; the marker is on the second line, which checks that lines are
    // counted in characters of the page's encoding.
    const QByteArray marked = "<body>\n<!-- arbelon -->\n</body>";
    const CCase cases[] = {
        // Elements that hide what is in them, and raw-text elements whose
        // text only looks like a marker: the bar would not show.
        {"<body><template>\n<!-- arbelon --></template></body>", EOutcome::Refused,
         inside("template")},
        {"<body><select>\n<option>a<!-- arbelon --></select></body>", EOutcome::Refused,
         inside("select")},
        {"<datalist>\n<!-- arbelon --></datalist>", EOutcome::Refused, inside("datalist")},
        {"<SCRIPT>\n'<!-- arbelon -->'</SCRIPT>", EOutcome::Refused, inside("script")},
        {"<style>\n/* <!-- arbelon --> */</style>", EOutcome::Refused, inside("style")},
        {"<textarea>\n<!--ARBELON--></textarea>", EOutcome::Refused, inside("textarea")},
        {"<title>\n<!-- arbelon --></title>", EOutcome::Refused, inside("title")},
        {"<noscript>\n<!-- arbelon --></noscript>", EOutcome::Refused, inside("noscript")},
        // A script that hides "<script></script>" in "<!--" goes on past
        // that end tag, as in a browser.
        {"<p>\n<script><!--<script></script><!-- arbelon -->--></script>", EOutcome::Refused,
         "line 2: the marker is inside <script>, where the bar cannot show"},
        // Out of those elements, a marker takes the bar.
        {"<template></template><select></select>\n<!-- arbelon -->", EOutcome::Embedded, {}},
        {"<select><input>\n<!-- arbelon -->", EOutcome::Embedded, {}},
        {"<template><template></template></template>\n<!-- arbelon -->", EOutcome::Embedded, {}},
        {"<script>'<!-- arbelon -->'</script>\n<!-- arbelon -->", EOutcome::Embedded, {}},
        {"<script><!--<script></script>-->\n</script><!-- arbelon -->", EOutcome::Embedded, {}},
        // Pages in another encoding hold a marker in it: they are named with
        // it; without a marker they stay as they are.
        {Encoded(marked, QStringConverter::Utf16LE), EOutcome::Refused,
         "line 2: the marker is in a page encoded in UTF-16LE (by its byte-order mark), and the "
         "bar is UTF-8; the page is left as it is"},
        {Encoded(marked, QStringConverter::Utf16BE), EOutcome::Refused,
         "line 2: the marker is in a page encoded in UTF-16BE (by its byte-order mark), and the "
         "bar is UTF-8; the page is left as it is"},
        {Encoded(marked, QStringConverter::Utf32LE), EOutcome::Refused,
         "line 2: the marker is in a page encoded in UTF-32LE (by its byte-order mark), and the "
         "bar is UTF-8; the page is left as it is"},
        {Encoded(marked, QStringConverter::Utf32BE), EOutcome::Refused,
         "line 2: the marker is in a page encoded in UTF-32BE (by its byte-order mark), and the "
         "bar is UTF-8; the page is left as it is"},
        {Encoded("<p>no marker</p>", QStringConverter::Utf16LE), EOutcome::NoMarker, {}},
        {"<head><meta charset=\"windows-1252\">\n</head><!-- arbelon -->", EOutcome::Refused,
         "line 2: the marker is in a page encoded in windows-1252 (by its <meta> on line 1), and "
         "the bar is UTF-8; the page is left as it is"},
        {"<meta http-equiv=Content-Type content='text/html; Charset = \"ISO-8859-1\"'>\n"
         "<!-- arbelon -->",
         EOutcome::Refused,
         "line 2: the marker is in a page encoded in ISO-8859-1 (by its <meta> on line 1), and "
         "the bar is UTF-8; the page is left as it is"},
        {"<meta charset=Latin1><p>no marker</p>", EOutcome::NoMarker, {}},
        {"<meta charset='\x1B]0;x\a'>\n<!-- arbelon -->", EOutcome::Refused,
         "line 2: the marker is in a page encoded in ??0?x? (by its <meta> on line 1), and the "
         "bar is UTF-8; the page is left as it is"},
        {"<meta charset=' UTF-8 '><meta charset=latin1>\n<!-- arbelon -->", EOutcome::Embedded, {}},
        {"<meta http-equiv=content-type content='text/html; charset=utf8'>\n<!-- arbelon -->",
         EOutcome::Embedded,
         {}},
        {"<meta name=description content='charset=latin1'>\n<!-- arbelon -->",
         EOutcome::Embedded,
         {}},
        // Taking the old styles out would make "<b>" of "<" and "b>".
        {"<p>\n<<!-- arbelon:styles:begin --><!-- arbelon:styles:end -->b><!-- arbelon -->",
         EOutcome::Refused,
         "line 2: a block of an earlier run follows a \"<\" that would begin a tag without it; "
         "the page is left as it is"},
    };
    for (const CCase& c : cases) {
        // Outcome, message and page are checked together. Cases without a message expect an empty
        // one, so a page without a marker and a plainly embedded one must say nothing.
        const CEmbedding embedding = CPageEmbedder(BarParts()).Embed(c.page);
        EXPECT_EQ(embedding.outcome, c.outcome) << c.page.toStdString();
        // Compared as std::string so that a failure prints readable text.
        EXPECT_EQ(embedding.message.toStdString(), c.message) << c.page.toStdString();
        // Without an embedding there must be no page bytes either, so a caller cannot write a
        // half-done page by mistake.
        if (c.outcome != EOutcome::Embedded) {
            EXPECT_TRUE(embedding.page.isEmpty()) << c.page.toStdString();
        }
    }
}

TEST(PageEmbedder, ASecondMarkerIsNamedAndTheBarGoesToTheFirst) {
    const CEmbedding embedding =
        CPageEmbedder(BarParts()).Embed("<body>\n<!-- arbelon -->\n\n<!--Arbelon--></body>");
    ASSERT_EQ(embedding.outcome, CEmbedding::EOutcome::Embedded);
    EXPECT_EQ(embedding.page, Expand("{S}<body>\n{B}\n\n<!--Arbelon-->{J}</body>", true));
    EXPECT_EQ(embedding.message,
              "line 4: another <!-- arbelon --> marker, left as it is; the bar is at the first, "
              "line 2");
    // The note belongs to the second marker: with a single one the message stays empty.
    EXPECT_TRUE(CPageEmbedder(BarParts()).Embed("<!-- arbelon -->").message.isEmpty());
}

// Stray marks nested thousands deep: each block taken out joins the marks
// around it, down to one marker (or nothing, for styles and scripts).
TEST(PageEmbedder, NestedStrayMarksFoldAway) {
    // Gives 6000 marks in each of the first two pages, and 9000 begin marks against 3000 end marks
    // in the third.
    const int depth = 3000;
    // The begin marks are written with spaces and the end marks without, and they must still pair.
    const QByteArray bars = QByteArray("<!-- arbelon:begin -->").repeated(depth) +
                            QByteArray("<!--arbelon:end-->").repeated(depth);
    // The innermost pair folds into a marker, which then lies inside the next pair and goes with
    // it, until a single marker is left for the bar.
    EXPECT_EQ(Embed("<p>" + bars + "</p>"), Expand("<p>{S}{B}</p>{J}", false));
    // Each mark has a line end after it; those have to go with the blocks, or thousands of empty
    // lines would stay in the head.
    const QByteArray styles = QByteArray("<!--arbelon:styles:begin-->\n").repeated(depth) +
                              QByteArray("<!--arbelon:styles:end-->\n").repeated(depth);
    EXPECT_EQ(Embed("<head>" + styles + "</head>\n<!-- arbelon -->\n"),
              Expand("<head>{S}</head>\n{B}\n{J}", true));
    // Interleaved kinds: an end mark closes the nearest begin of its own
    // kind and takes the others opened after it along.
    const QByteArray mixed = QByteArray(
                                 "<!--arbelon:begin--><!--arbelon:styles:begin-->"
                                 "<!--arbelon:scripts:begin-->")
                                 .repeated(depth) +
                             QByteArray("<!--arbelon:end-->").repeated(depth);
    // Each end mark closes the nearest open bar mark and drops the styles and scripts marks behind
    // it, so the 3000 ends use up the whole text and leave one marker.
    EXPECT_EQ(Embed(mixed), Expand("{S}{B}{J}", false));
}

// Gives each test its own temporary folder as the pages folder; QTemporaryDir removes it with the
// fixture.
class PageEmbedderSource : public testing::Test {
protected:
    // Writes a page below the folder and makes the folders on the way first, so names such as
    // "breads/rye.html" work. A failed ASSERT leaves only this method, not the test that called
    // it. The file is closed when it goes out of scope, before the page is read.
    void Put(const QString& name, const QByteArray& bytes) {
        QDir(m_dir.path()).mkpath(QFileInfo(m_dir.filePath(name)).path());
        QFile file(m_dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    CSourcePage Take(const QString& url) {
        return EmbedSourcePage(CPageEmbedder(BarParts()), m_dir.path(), url);
    }
    QTemporaryDir m_dir;
};

TEST_F(PageEmbedderSource, EmbedsAMarkedPage) {
    Put("breads/rye.html", "<body><!-- arbelon --></body>");
    // The leading "./" is part of the address and must still lead to the page in the folder.
    const CSourcePage page = Take("./breads/rye.html");
    EXPECT_EQ(page.outcome, CSourcePage::EOutcome::Embedded);
    EXPECT_EQ(page.bytes, Expand("{S}<body>{B}{J}</body>", false));
    EXPECT_EQ(page.warning, "");
}

TEST_F(PageEmbedderSource, NamesAPageWithoutAMarkerAndKeepsItAsItWas) {
    // The question mark makes this an ordinary comment. The byte-order mark and the CR LF are
    // there to show that the bytes come back untouched.
    const QByteArray text = "\xEF\xBB\xBF<body>\r\n<!-- arbelon? -->\r\n</body>";
    Put("about.html", text);
    const CSourcePage page = Take("about.html");
    EXPECT_EQ(page.outcome, CSourcePage::EOutcome::NoMarker);
    EXPECT_EQ(page.bytes, text);
    // The warning starts with the full path of the page, as the other warnings checked in full
    // here do.
    EXPECT_EQ(page.warning,
              m_dir.filePath("about.html") + ": no <!-- arbelon --> marker; copied unchanged");
}

TEST_F(PageEmbedderSource, MissingAndUnreadablePages) {
    // Made before the first page is taken and used in the refusals below, where a folder has the
    // name of a page.
    QDir(m_dir.path()).mkdir("folder.html");
    const CSourcePage missing = Take("gone.html");
    EXPECT_EQ(missing.outcome, CSourcePage::EOutcome::Missing);
    EXPECT_EQ(missing.warning,
              m_dir.filePath("gone.html") + ": no such page; published as a page of its own");
    // A file where a folder would be holds no page either.
    Put("plain", "text");
    // The system reports this as "not a directory" and not as "no such file"; both must count as
    // missing.
    EXPECT_EQ(Take("plain/page.html").outcome, CSourcePage::EOutcome::Missing);

    // What is at the page's place, or on the way to it, is never followed
    // or waited on.
    Put("elsewhere/secret.html", "<body><!-- arbelon --></body>");
    // The target exists and has a marker, so following either link would give an embedded page and
    // fail the checks below.
    ASSERT_TRUE(QFile::link(m_dir.filePath("elsewhere/secret.html"), m_dir.filePath("link.html")));
    ASSERT_TRUE(QFile::link(m_dir.filePath("elsewhere"), m_dir.filePath("linked")));
    // Opening a FIFO for reading waits until someone writes to it. Code that opened it in the
    // plain way would hang here instead of failing.
    ASSERT_EQ(::mkfifo(QFile::encodeName(m_dir.filePath("fifo.html")).constData(), 0600), 0);
    const std::pair<const char*, const char*> refusals[] = {
        {"folder.html", "refused: a folder, not a file"},
        {"link.html", "refused: a symbolic link; not followed"},
        {"linked/secret.html", "refused: a symbolic link is in the way (linked)"},
        {"fifo.html", "refused: a FIFO, not a regular file"},
    };
    for (const auto& [url, reason] : refusals) {
        const CSourcePage refused = Take(url);
        EXPECT_EQ(refused.outcome, CSourcePage::EOutcome::Unreadable) << url;
        EXPECT_TRUE(refused.bytes.isEmpty()) << url;
        // A link on the way is named by its own part of the address, "linked", after the full path
        // of the page.
        EXPECT_EQ(refused.warning, m_dir.filePath(url) + ": " + reason);
    }
    // A way up, an absolute path and an empty address. None of them names a file below the pages
    // folder, so they are refused by the address and not reported as missing.
    for (const char* url : {"../outside.html", "/etc/hostname", ""}) {
        const CSourcePage refused = Take(url);
        EXPECT_EQ(refused.outcome, CSourcePage::EOutcome::Unreadable) << url;
        EXPECT_TRUE(refused.bytes.isEmpty()) << url;
        EXPECT_TRUE(refused.warning.endsWith("refused: the address leaves the pages folder"))
            << url;
    }
}

// A refusal by the embedder turns into Unreadable here, with no bytes, and the embedder's message
// follows the path.
TEST_F(PageEmbedderSource, ARefusedPageIsNamedWithItsLineAndNothingIsWritten) {
    Put("form.html", "<form>\n<select><!-- arbelon --></select></form>");
    const CSourcePage page = Take("form.html");
    EXPECT_EQ(page.outcome, CSourcePage::EOutcome::Unreadable);
    EXPECT_TRUE(page.bytes.isEmpty());
    EXPECT_EQ(page.warning, m_dir.filePath("form.html") +
                                ": line 2: the marker is inside <select>, where the bar cannot "
                                "show");
}

// A page can be embedded and still carry a warning; a caller has to look at both.
TEST_F(PageEmbedderSource, ASecondMarkerIsNamedWithThePage) {
    Put("two.html", "<!-- arbelon --><!-- arbelon -->");
    const CSourcePage page = Take("two.html");
    EXPECT_EQ(page.outcome, CSourcePage::EOutcome::Embedded);
    EXPECT_EQ(page.bytes, Expand("{S}{B}<!-- arbelon -->{J}", false));
    EXPECT_EQ(page.warning, m_dir.filePath("two.html") +
                                ": line 1: another <!-- arbelon --> marker, left as it is; the bar "
                                "is at the first, line 1");
}

}  // namespace
