#pragma once
// The Style page's plain decisions, apart from its widgets: which font entry
// shows a stored face, which size entry shows a stored size, and how far the
// spin arrows go.

#include <QString>
#include <QStringList>

class CStylePageRules {
public:
    // The entry that names a stored face: the first one, from the top,
    // equal to it ignoring case, or equal to it followed by a foundry in
    // brackets (the font database's name for one of several families of
    // that name); else -1, and the page shows the face as not installed.
    // An empty name names no face: the first entry after entry 0, wrapping
    // round, that begins with "Arial"; else -1.
    static int FontEntry(const QStringList& entries, const QString& fontName);

    // The entry of a size list whose value equals the size, or -1.
    static int SizeEntry(const QStringList& sizes, int size);
    // A size entry's value as the C library reads decimal text: leading
    // blanks, a sign, then digits up to the first other character; 0 for
    // text without digits.
    static int SizeEntryValue(const QString& text);

    // The top of an up-down control's range (the bottom is 0); 0 for an id
    // that is not one of the page's spin buttons.
    static int SpinUpper(int spinId);
};
