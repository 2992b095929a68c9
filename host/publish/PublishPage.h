#pragma once
// The page a host publishes around the navigation bar, and the small rules
// it follows for identifiers and publish folders.

#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

struct CPageParts {
    QString title;
    QStringList scripts;      // host scripts, loaded before the object's (jQuery)
    QStringList styleSheets;  // host style sheets (Font Awesome)
    QString headerHtml;       // GetHeaderHtml
    QStringList lateScripts;  // the host's own behaviour, loaded after the object's
    QString css;              // GetCSS
    // Breakpoint width in pixels and GetBreakPointCSS for it, in cascade
    // order (widest first, so narrower screens end with their own sizes).
    QList<std::pair<int, QString>> breakpointCss;
    // The address of the style sheet and its media queries published as a
    // file (StyleSheetFile), linked where the <style> element would be; the
    // two fields above are then unused. Empty: the <style> element.
    QString sheet;
    QString markup;       // GetHtml
    QStringList anchors;  // ids of the page's bookmarks, each an element of <main>
    QString readyScript;  // GetDocumentReadyScript
};

// A complete HTML5 page with CR LF line ends: head references, the style
// sheet with one max-width media query per breakpoint, the bar inside a
// banner, some content inside <main>, and the ready script inside jQuery's
// document-ready handler.
QString AssemblePage(const CPageParts& parts);

// The pieces of that page a host may also place into a page of its own, each
// ending with CR LF: a script and a style sheet reference, the <style>
// element with the style sheet and its media queries (or the reference to
// them, with `sheet`), and the ready script
// inside `handler` (the opening line of its function) as a <script> element.
QString ScriptReference(const QString& src);
QString StyleSheetReference(const QString& href);
QString StyleElement(const CPageParts& parts);
QString ReadyScriptElement(const QString& readyScript, QStringView handler);

// The style sheet with its media queries as a file of its own (UTF-8), with
// the rules StyleElement holds.
QString StyleSheetFile(const CPageParts& parts);

// Appends `text`, ending it with CR LF unless it ends a line already.
void AppendBlock(QString& page, const QString& text);

// `markup` with aria-current="page" on its first link to the page itself:
// whose href is `ownAddress`, the page's address as written in itself, or
// that address with a "#bookmark". A visitor is told where they are once, so
// later links to the page stay as they are; nothing else changes.
QString MarkCurrentPage(const QString& markup, const QString& ownAddress);

// `html` with `prefix` put before every relative src="..." address, for a
// page that lies below the folder the addresses are relative to.
QString PrefixSources(const QString& html, const QString& prefix);

// The relative src="..." addresses of `html`, as PrefixSources finds them.
QStringList RelativeSources(const QString& html);

// Every "$ID$" replaced by `id`.
QString ReplaceId(const QString& text, const QString& id);

// An identifier that is safe as an HTML id and a CSS class name.
bool IsValidId(const QString& id);

// The subfolder the "ext|folder" entries map `extension` to (compared without
// regard to case; the last matching entry wins), or empty text.
QString PublishSubFolder(const QStringList& folders, const QString& extension);

// An entry of the publish-folder list a host accepts: "ext|folder" with a
// folder that is empty or one plain name (no separators, not "." or "..").
bool IsValidFolderEntry(const QString& entry);

QString EscapeHtml(const QString& text);
