#pragma once
// The host's view of a parsed site structure: the tree as printable lines,
// the page order, and the special links a host resolves from it.

#include <QList>
#include <QString>
#include <QStringList>

class CXmlDocument;

// Text of a site structure file: UTF-16 when it starts with a UTF-16 byte
// order mark, else UTF-8.
QString DecodeSiteText(const QByteArray& data);

// One element per line, two spaces of indent per level: the name, then the
// attributes sorted by name as name="value", control characters shown
// escaped as OneLine does ("\x1b", "\n"). Indentation stops growing at
// kMaxIndentLevel; deeper lines start with "[level N] " so the output stays
// linear in the size of the tree.
inline constexpr int kMaxIndentLevel = 100;
QString FormatSiteTree(CXmlDocument& document);

// The pages of a site in document order, each with the nearest page that
// contains it. Texts are as a browser reads the attributes: the module keeps
// "r&amp;d.html" as written, and the page is the file "r&d.html".
struct CSitePage {
    QString url;      // BrowserReading of the attribute
    int parent = -1;  // index of the enclosing page, -1 for none
    QString name;
    QStringList bookmarks;  // the names of the page's own bookmarks
};

class CSitePages {
public:
    static CSitePages FromDocument(CXmlDocument& document);

    const QList<CSitePage>& Pages() const { return m_pages; }
    int Current() const { return m_nCurrent; }
    // Makes page `index` the one the special links are seen from, as a host
    // does for each page it publishes.
    void SetCurrent(int index) { m_nCurrent = index; }

    // The address for "parent", "child", "next" or "previous" seen from the
    // current page, written for the markup (AddressOfUrl), or empty text when
    // there is no such page or its address would run script.
    QString Resolve(const QString& relation) const;

private:
    QList<CSitePage> m_pages;
    int m_nCurrent = -1;
};

// The address a host publishes for a stored link: the special links
// "smartlink://print", "back", "reload" and "close" become their JavaScript
// actions; "parent", "child", "next" and "previous" the page's address when
// `pages` is given and knows one. Every other address comes back unchanged:
// what the host makes of a site's url never runs script.
QString ResolveHostLink(const QString& url, const CSitePages* pages);
