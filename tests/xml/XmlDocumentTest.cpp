/*
 * Pins down how CXmlDocument turns loose markup into a tree, first with hand-written texts, then
 * against a reference parser on random texts, and last with very large input. Dump flattens a
 * document into a string through the document's own child iteration, so a tree check becomes a
 * string comparison. ModelParse builds a second tree straight from the rules, and ExpectSameTree
 * walks both side by side. The position of a walk belongs to the element whose children are
 * visited: GetFirstChild starts or restarts it, and GetNextChild returns null until then.
 */
#include <gtest/gtest.h>

#include <QHash>
#include <QString>
#include <QStringList>
#include <random>
#include <string>
#include <vector>

#include "core/PagewrightExtension.h"
#include "core/XmlDocument.h"

namespace {

// Shows a nameless child as "-", so that "<a></><b/>" dumps as "a(-,b)" and the child stays
// visible. Dump writes the root's name without this, which is why an empty document gives "".
std::string Name(const CXmlElement* element) {
    return element->m_strName.isEmpty() ? "-" : element->m_strName.toStdString();
}

// The tree as "root(child(grandchild),child)", walked with the document's own
// iteration and without recursion; checks every parent link on the way.
std::string Dump(CXmlDocument& doc) {
    CXmlElement* root = doc.GetRoot();
    std::string out = root->m_strName.toStdString();
    // The elements whose parenthesis is still open, innermost last. `next` is the child of the
    // last one that is to be written, or null when that element has no more.
    std::vector<CXmlElement*> open;
    CXmlElement* next = doc.GetFirstChild(root);
    if (next) {
        out += '(';
        open.push_back(root);
    }
    while (!open.empty()) {
        if (!next) {
            out += ')';
            open.pop_back();
            if (!open.empty()) {
                // Goes on with the parent's walk where it stopped before the descent. This relies
                // on the walk over the inner element's children leaving the parent's position
                // alone.
                next = doc.GetNextChild(open.back());
            }
            continue;
        }
        EXPECT_EQ(next->m_pParent, open.back());
        if (out.back() != '(') {
            out += ',';
        }
        out += Name(next);
        if (CXmlElement* child = doc.GetFirstChild(next)) {
            out += '(';
            open.push_back(next);
            next = child;
        } else {
            // A leaf opens no parenthesis, so the walk moves on to its next sibling under the same
            // parent.
            next = doc.GetNextChild(open.back());
        }
    }
    return out;
}

TEST(XmlDocument, SiteExampleGivesExactlyItsTree) {
    CXmlDocument doc;
    EXPECT_EQ(doc.Parse(R"(<site><folder name="Products"><page name="Shoes" url="shoes.html" )"
                        R"(current_page="true"><bookmark name="top"/></page></folder>)"
                        R"(<page name="Home" url="index.html"/></site>)"),
              1);
    EXPECT_EQ(Dump(doc), "site(folder(page(bookmark)),page)");

    CXmlElement* site = doc.GetRoot();
    EXPECT_EQ(site->m_pParent, nullptr);
    CXmlElement* folder = doc.GetFirstChild(site);
    // Dump has already run the root's walk to its end. The GetFirstChild call above restarted it,
    // so this gives the second child.
    CXmlElement* home = doc.GetNextChild(site);
    ASSERT_TRUE(folder && home);
    EXPECT_EQ(folder->GetAttribute("name"), "Products");
    EXPECT_EQ(home->GetAttribute("name"), "Home");
    EXPECT_EQ(home->GetAttribute("url"), "index.html");
    // An attribute that is not there reads as an empty string, the same as one written with an
    // empty value.
    EXPECT_EQ(home->GetAttribute("current_page"), "");

    CXmlElement* shoes = doc.GetFirstChild(folder);
    ASSERT_TRUE(shoes);
    EXPECT_EQ(shoes->GetAttribute("name"), "Shoes");
    EXPECT_EQ(shoes->GetAttribute("url"), "shoes.html");
    EXPECT_EQ(shoes->GetAttribute("current_page"), "true");
    CXmlElement* top = doc.GetFirstChild(shoes);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->GetAttribute("name"), "top");
    EXPECT_EQ(top->m_pParent->m_pParent->m_pParent, site);
}

struct DocumentCase {
    const char* text;
    const char* tree;
};

// An end tag closes the current element whatever name it carries, and the root is never left, so
// in "<a>...</a><d/>" the d becomes a child of a. A slash makes a tag self-closing only directly
// before ">": "<a/ >" opens an element named "a/" and the following b lands inside it. A tag still
// unfinished at the end of the text adds nothing.
TEST(XmlDocument, TreesOfOddTexts) {
    const DocumentCase cases[] = {
        {"", ""},
        {"no tags at all", ""},
        {R"(<?xml version="1.0"?><!-- a comment --><site>text<page/>more text</site>)",
         "site(page)"},
        // A ">" with no tag open closes nothing, so a comment holding one
        // leaves no trace either.
        {"<site><!-- a > b --><page/> x > y <page/></site>", "site(page,page)"},
        {R"(<site><page name="A" /><page name="B"/></site>)", "site(page,page)"},
        {"</x><site></y></z><page/>", "site(page)"},
        {"<a><b><c></c></b></a><d/>", "a(b(c),d)"},
        {"<a><b><c>", "a(b(c))"},
        {"<a><b", "a"},
        {"<Site><PAGE/><Page/></Site>", "Site(PAGE,Page)"},
        {"<><a><b/>", "a(b)"},
        {"<a></><b/>", "a(-,b)"},
        {"<a><//><b/>", "a(-,b)"},
        {"<x><a/ ><b/>", "x(a/(b))"},
        // Further "<" inside a tag are dropped from its text.
        {"<a<b>", "ab"},
        {"<x><a <!b><c/>", "x(c)"},
        {"<x><y><a </b><c/>", "x(y,c)"},
        {"<x><a </b/><c/>", "x(a,c)"},
        {"<x><a<b/><c/>", "x(ab,c)"},
        {"<x><a<</><c/>", "x(a,c)"},
    };
    for (const DocumentCase& c : cases) {
        CXmlDocument doc;
        doc.Parse(QString::fromUtf8(c.text));
        EXPECT_EQ(Dump(doc), c.tree) << c.text;
    }
}

TEST(XmlDocument, GreaterThanInsideQuotedValueEndsTheTag) {
    CXmlDocument doc;
    // The tag ends at the first ">", leaving `name="x` with an unterminated value that reads as
    // "x". The rest, `y" url="u">`, is text between tags and is dropped, so url does not exist.
    doc.Parse(R"(<site><page name="x>y" url="u"><bookmark name="b"/></page></site>)");
    EXPECT_EQ(Dump(doc), "site(page(bookmark))");
    CXmlElement* page = doc.GetFirstChild(doc.GetRoot());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetAttribute("name"), "x");
    EXPECT_EQ(page->GetAttribute("url"), "");
}

// `text` is what follows the name in a tag. `expected` may also list names that must read as empty
// because the tag does not hold them.
struct AttributeCase {
    const char* text;
    std::vector<std::pair<const char*, const char*>> expected;
};

// A name is all the text before "=" back to the previous closing quote, trimmed, hence "junk b".
// The value starts at the next quote wherever it is, so in `a=b c="d"` the attribute a gets "d"
// and c does not exist. Of repeated names the last wins, and entities stay undecoded.
TEST(XmlDocument, AttributeTexts) {
    const AttributeCase cases[] = {
        {R"(name="Home" url="index.html")", {{"name", "Home"}, {"url", "index.html"}}},
        {R"(a = "1")", {{"a", "1"}}},
        {"name=A", {{"name", ""}}},
        {R"(a=b c="d")", {{"a", "d"}, {"c", ""}}},
        {R"(a="1" a="2")", {{"a", "2"}}},
        {R"(Name="x" name="y")", {{"Name", "x"}, {"name", "y"}, {"NAME", ""}}},
        {R"(a="unterminated)", {{"a", "unterminated"}}},
        {R"(a="x=y" b="2")", {{"a", "x=y"}, {"b", "2"}}},
        {R"(a="&amp;")", {{"a", "&amp;"}}},
        {"  \t a=\"1\"  ", {{"a", "1"}}},
        {R"(a="1"b="2")", {{"a", "1"}, {"b", "2"}}},
        {R"(="v")", {{"", "v"}}},
        {R"(a= "x" junk b  =  "y")", {{"a", "x"}, {"junk b", "y"}, {"b", ""}}},
        {R"(a="")", {{"a", ""}}},
        {R"(a="1" "b")", {{"a", "1"}, {"b", ""}}},
        {R"(a="1" b)", {{"a", "1"}, {"b", ""}}},
        {"a=\"caf\xc3\xa9 \xe4\xb8\xad\"", {{"a", "caf\xc3\xa9 \xe4\xb8\xad"}}},
        {"nothing to see", {{"nothing", ""}}},
    };
    for (const AttributeCase& c : cases) {
        CXmlDocument doc;
        // The slash directly before ">" is taken off the tag's text, so the unterminated value
        // reads as "unterminated" without a slash at its end.
        doc.Parse(QString::fromUtf8("<e ") + QString::fromUtf8(c.text) + "/>");
        ASSERT_EQ(doc.GetRoot()->m_strName, "e") << c.text;
        for (const auto& [name, value] : c.expected) {
            EXPECT_EQ(doc.GetRoot()->GetAttribute(QString::fromUtf8(name)),
                      QString::fromUtf8(value))
                << c.text << " / " << name;
        }
    }
}

TEST(XmlDocument, AttributeNamesListedAsWritten) {
    CXmlDocument doc;
    doc.Parse(R"(<e b="1" a = "2" b="3" c=x>)");
    const CXmlElement* e = doc.GetRoot();
    QStringList names;
    for (qsizetype i = 0; i < e->GetAttributeCount(); ++i) {
        names.append(e->GetAttributeName(i));
    }
    // The list keeps duplicates in written order and includes c, which has no quoted value. Lookup
    // by name differs: there a repeated name gives its last value.
    EXPECT_EQ(names, QStringList({"b", "a", "b", "c"}));
}

TEST(XmlDocument, NameEndsOnlyAtASpace) {
    CXmlDocument doc;
    doc.Parse("<page\tname=\"A\"/>");
    // With no space in the tag, the tab and all after it belong to the name, and nothing is left
    // to search for attributes.
    EXPECT_EQ(doc.GetRoot()->m_strName, "page\tname=\"A\"");
    EXPECT_EQ(doc.GetRoot()->GetAttribute("name"), "");
}

TEST(XmlDocument, SecondParseReplacesTheTree) {
    CXmlDocument doc;
    doc.Parse(R"(<site name="one"><folder><page/></folder><page/></site>)");
    CXmlElement* root = doc.GetRoot();
    doc.Parse("<web><bookmark/></web>");
    // The root is the same object after another Parse, with its name, attributes and children
    // replaced, so a pointer to it stays usable. The checks below read the old pointer to show
    // that nothing of the first tree is left.
    EXPECT_EQ(doc.GetRoot(), root);
    EXPECT_EQ(Dump(doc), "web(bookmark)");
    EXPECT_EQ(root->GetAttribute("name"), "");
    doc.Parse("");
    EXPECT_EQ(Dump(doc), "");
    EXPECT_EQ(doc.GetFirstChild(root), nullptr);
}

TEST(XmlDocument, TreeOutlivesTheCallersText) {
    CXmlDocument doc;
    {
        QString text = QString(R"(<site><page name="%1"/></site>)").arg(QString(300, 'n'));
        doc.Parse(text);
        // Overwrites the text before it goes out of scope, so a tree that merely pointed into the
        // caller's characters would show up as a wrong value below.
        text.fill('x');
    }
    CXmlElement* page = doc.GetFirstChild(doc.GetRoot());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetAttribute("name"), QString(300, 'n'));
}

TEST(XmlDocument, RenamingOneElementLeavesItsNamesakes) {
    CXmlDocument doc;
    doc.Parse("<site><Page/><Page/></site>");
    CXmlElement* first = doc.GetFirstChild(doc.GetRoot());
    CXmlElement* second = doc.GetNextChild(doc.GetRoot());
    ASSERT_TRUE(first && second);
    // The two elements have equal names, so a name kept in common for both must not change under
    // the second one when the first is edited in place.
    first->m_strName = first->m_strName.toLower();
    EXPECT_EQ(first->m_strName, "page");
    EXPECT_EQ(second->m_strName, "Page");
}

TEST(XmlDocument, ChildIteration) {
    CXmlDocument doc;
    doc.Parse("<site><a><x/></a><b/></site>");
    CXmlElement* site = doc.GetRoot();
    EXPECT_EQ(doc.GetNextChild(site), nullptr) << "no walk started yet";

    CXmlElement* a = doc.GetFirstChild(site);
    ASSERT_TRUE(a);
    // A walk over another element's children does not disturb this one.
    CXmlElement* x = doc.GetFirstChild(a);
    ASSERT_TRUE(x);
    EXPECT_EQ(doc.GetFirstChild(x), nullptr);
    EXPECT_EQ(doc.GetNextChild(a), nullptr);
    CXmlElement* b = doc.GetNextChild(site);
    ASSERT_TRUE(b);
    EXPECT_EQ(b->m_strName, "b");
    // Past the last child the walk stays at its end: asking again gives null and does not wrap
    // around to the first.
    EXPECT_EQ(doc.GetNextChild(site), nullptr);
    EXPECT_EQ(doc.GetNextChild(site), nullptr);
    // Starting again restarts the same element's walk.
    EXPECT_EQ(doc.GetFirstChild(site), a);
    EXPECT_EQ(doc.GetNextChild(site), b);
    EXPECT_EQ(doc.GetFirstChild(nullptr), nullptr);
    EXPECT_EQ(doc.GetNextChild(nullptr), nullptr);
}

TEST(XmlDocument, ObjectKeepsTheSiteStructureItIsGiven) {
    CPagewrightExtension object;
    EXPECT_EQ(Dump(object.m_siteStructure), "");
    object.SetSiteStructure(u"<site><page name=\"Home\" url=\"index.html\"/></site>");
    EXPECT_EQ(Dump(object.m_siteStructure), "site(page)");
    CXmlElement* page = object.m_siteStructure.GetFirstChild(object.m_siteStructure.GetRoot());
    ASSERT_TRUE(page);
    EXPECT_EQ(page->GetAttribute("url"), "index.html");
    // A null structure empties the document instead of keeping the previous tree.
    object.SetSiteStructure(nullptr);
    EXPECT_EQ(Dump(object.m_siteStructure), "");
}

// The parsing rules taken literally, one character at a time, with plain
// strings and maps: the reference the parser's shortcuts are held against.
struct ModelElement {
    // One element of the reference tree. Elements refer to each other by index into the vector
    // that holds them, which stays valid when the vector grows, as pointers would not. SIZE_MAX as
    // parent marks the root.
    QString name;
    QHash<QString, QString> attributes;
    std::vector<size_t> children;
    size_t parent = SIZE_MAX;
};

// Takes one name and value per pass and cuts `rest` after the closing quote, so each pass shortens
// the text until no "=" is left. Assigning through the map makes the last of several equal names
// win.
QHash<QString, QString> ModelAttributes(QString rest) {
    QHash<QString, QString> attributes;
    for (;;) {
        const qsizetype equals = rest.indexOf('=');
        if (equals < 0) {
            break;
        }
        const QString name = rest.left(equals).trimmed();
        // What lies between "=" and the quote is skipped unchecked. For `a=b c="d"` the quote
        // found is the one before d, so a becomes "d" and nothing remains for c.
        const qsizetype open = rest.indexOf('"', equals + 1);
        if (open < 0) {
            attributes[name] = QString();
            break;
        }
        const qsizetype close = rest.indexOf('"', open + 1);
        if (close < 0) {
            attributes[name] = rest.mid(open + 1);
            break;
        }
        attributes[name] = rest.mid(open + 1, close - open - 1);
        rest = rest.mid(close + 1);
    }
    return attributes;
}

// Collects characters from "<" to ">" in `buffer`, classifies the finished tag, then adds an
// element or moves `cursor`, the index of the element that is open now. Text outside tags is
// dropped.
std::vector<ModelElement> ModelParse(const QString& text) {
    enum Class { Skip, Start, End, SelfClosing };
    // The root exists before any tag is read, so even an empty text gives a tree of one nameless
    // element.
    std::vector<ModelElement> tree(1);
    size_t cursor = 0;
    QString buffer;
    bool inTag = false;
    for (const QChar ch : text) {
        if (ch == '<') {
            // A further "<" does not restart the buffer. "<a<b>" is collected whole, and the loop
            // below leaves out the brackets, giving "ab".
            buffer += ch;
            inTag = true;
            continue;
        }
        if (ch != '>') {
            if (inTag) {
                buffer += ch;
            }
            continue;
        }
        if (!inTag) {
            continue;
        }
        buffer += ch;
        Class tagClass = Start;
        QString tag;
        // The class can still change on the way: in "<a </b/>" the "</" makes it an end tag and
        // the final "/>" turns it into a self-closing one. Skip is final, so "<!" or "<?" anywhere
        // in the buffer drops the whole tag.
        for (qsizetype i = 0; i < buffer.size() && tagClass != Skip; ++i) {
            const QChar c = buffer[i];
            const QChar before = i > 0 ? buffer[i - 1] : QChar();
            if (before == '<' && (c == '!' || c == '?')) {
                tagClass = Skip;
            } else if (before == '<' && c == '/') {
                tagClass = End;
            } else if (before == '/' && c == '>') {
                tagClass = SelfClosing;
                // The slash was added to `tag` one step earlier and is removed, except in "</>",
                // where the branch for end tags took it without adding it. The index cannot fall
                // below zero, since the buffer starts with "<" and a slash before this character
                // puts i at 2 or more.
                if (buffer[i - 2] != '<') {
                    tag.chop(1);
                }
            } else if (c != '<' && c != '>') {
                tag += c;
            }
        }
        buffer.clear();
        inTag = false;
        if (tagClass == Start || tagClass == SelfClosing) {
            const qsizetype space = tag.indexOf(' ');
            const QString name = space < 0 ? tag : tag.left(space);
            const auto attributes = space < 0 ? QHash<QString, QString>()
                                              : ModelAttributes(tag.mid(space + 1).trimmed());
            // The first tag with a name becomes the root. In "<><a><b/>" the empty tag leaves the
            // root nameless, so a takes its place and b is its child.
            if (tree[0].name.isEmpty()) {
                tree[0].name = name;
                tree[0].attributes = attributes;
            } else {
                tree.push_back({name, attributes, {}, cursor});
                // Looks the parent up by index after the push, which may have moved every element
                // to new storage.
                tree[cursor].children.push_back(tree.size() - 1);
                cursor = tree.size() - 1;
            }
        }
        // A self-closing element was entered just above and is left again at once. At the root
        // there is no parent, so surplus end tags change nothing.
        if ((tagClass == End || tagClass == SelfClosing) && tree[cursor].parent != SIZE_MAX) {
            cursor = tree[cursor].parent;
        }
    }
    return tree;
}

// Compares names, attributes and children of both trees, using a stack of pairs instead of
// recursion. A failed ASSERT returns from this function alone, so the caller has to check for
// fatal failures itself.
void ExpectSameTree(CXmlDocument& doc, const std::vector<ModelElement>& model,
                    const QString& text) {
    // Names the random alphabet can produce. Those the model does not hold for an element must
    // read as empty, which catches attributes the parser invents or keeps from an earlier parse.
    const QString absent[] = {"", "a", "b", "ab", "ba", "a a", "!", "/"};
    std::vector<std::pair<CXmlElement*, size_t>> pending{{doc.GetRoot(), 0}};
    while (!pending.empty()) {
        auto [element, index] = pending.back();
        pending.pop_back();
        const ModelElement& expected = model[index];
        ASSERT_EQ(element->m_strName, expected.name) << text.toStdString();
        for (auto it = expected.attributes.begin(); it != expected.attributes.end(); ++it) {
            ASSERT_EQ(element->GetAttribute(it.key()), it.value())
                << text.toStdString() << " / " << it.key().toStdString();
        }
        for (const QString& name : absent) {
            if (!expected.attributes.contains(name)) {
                ASSERT_EQ(element->GetAttribute(name), "") << text.toStdString();
            }
        }
        size_t count = 0;
        for (CXmlElement* child = doc.GetFirstChild(element); child;
             child = doc.GetNextChild(element), ++count) {
            // Must come before the index into `expected.children` below, which a surplus child
            // would overrun. The check after the loop catches missing children.
            ASSERT_LT(count, expected.children.size()) << text.toStdString();
            ASSERT_EQ(child->m_pParent, element);
            pending.push_back({child, expected.children[count]});
        }
        ASSERT_EQ(count, expected.children.size()) << text.toStdString();
    }
}

TEST(XmlDocument, AgreesWithTheLiteralRulesOnRandomTexts) {
    // Repeating a character makes it likelier to be drawn, which favours markup over letters. The
    // no-break space is there because trimming removes it although it does not end a tag's name.
    const char16_t alphabet[] = u"<<<>>>//!?\"\"\"===   \t\u00a0aab";
    std::mt19937 random(1234);
    // Both bounds are inclusive and the array ends with a terminating zero, so the last index to
    // draw is the size minus 2.
    std::uniform_int_distribution<size_t> pick(0, std::size(alphabet) - 2);
    std::uniform_int_distribution<int> length(0, 60);
    // One document serves all rounds, so anything a parse leaves behind shows up as a difference
    // in the next one.
    CXmlDocument doc;
    for (int round = 0; round < 40000; ++round) {
        QString text;
        for (int i = length(random); i > 0; --i) {
            text += QChar(alphabet[pick(random)]);
        }
        doc.Parse(text);
        ExpectSameTree(doc, ModelParse(text), text);
        if (HasFatalFailure()) {
            return;
        }
    }
}

TEST(XmlDocumentHostile, TwoMillionNestedStartTags) {
    constexpr int kDepth = 2'000'000;
    QString text;
    // Each tag has 12 characters, so this is room enough to append them all without reallocating.
    text.reserve(kDepth * 14);
    for (int i = 0; i < kDepth; ++i) {
        text += "<f name=\"x\">";
    }
    auto doc = std::make_unique<CXmlDocument>();
    doc->Parse(text);
    int depth = 0;
    CXmlElement* deepest = doc->GetRoot();
    while (CXmlElement* child = doc->GetFirstChild(deepest)) {
        deepest = child;
        ++depth;
    }
    // The first tag names the root, which leaves one step fewer than there are tags.
    EXPECT_EQ(depth, kDepth - 1);
    EXPECT_EQ(deepest->GetAttribute("name"), "x");
    // Destroys the tree inside the test. Freeing children by recursion could exhaust the stack at
    // this depth.
    doc.reset();
}

TEST(XmlDocumentHostile, TenMillionCharacterTags) {
    constexpr qsizetype kSize = 10 * 1024 * 1024;
    const QString huge(kSize, 'v');
    QString manyAttributes;
    // Six characters a time make about 1.7 million attributes of the same name, and the lookup
    // must still give the one written last.
    while (manyAttributes.size() < kSize) {
        manyAttributes += " a=\"1\"";
    }
    struct HugeCase {
        QString text;
        QString name;
        const char* attribute;
        QString value;
    };
    // The tag without ">" never ends, so the root stays nameless and has no attributes. In the
    // last case the huge text is itself the name, and looking up an empty attribute name gives an
    // empty value.
    const HugeCase cases[] = {
        {"<page name=\"" + huge + "\"/>", "page", "name", huge},
        {"<page" + manyAttributes + " a=\"last\">", "page", "a", "last"},
        {"<page " + QString(kSize, ' ') + "name=\"v\"" + QString(kSize, '\t') + ">", "page", "name",
         "v"},
        {"<" + QString(kSize, '<') + "page name=\"v\">", "page", "name", "v"},
        {"<page name=\"" + huge, "", "name", ""},
        {"<" + huge + ">", huge, "", ""},
    };
    for (const HugeCase& c : cases) {
        auto doc = std::make_unique<CXmlDocument>();
        doc->Parse(c.text);
        EXPECT_EQ(doc->GetRoot()->m_strName, c.name);
        EXPECT_EQ(doc->GetRoot()->GetAttribute(c.attribute), c.value);
        EXPECT_EQ(doc->GetFirstChild(doc->GetRoot()), nullptr);
        doc.reset();
    }
}

}  // namespace
