#pragma once
// How a browser reads an address written in an attribute: what it decodes,
// what it drops, and which schemes turn a link into a script. The host
// writes addresses the module puts into href attributes, which escape only
// the quote, so the host judges every address by this reading, never by
// its raw text.

#include <QString>
#include <QStringView>

// The text with its character references decoded as HTML does in an
// attribute value: decimal and hexadecimal ones (the closing ";" optional),
// and the named ones that stand for ASCII characters, the only ones that
// can form a scheme, a path or a control character ("&colon;", "&Tab;",
// "&amp;" ...). Other names are left as written.
QString DecodeCharacterReferences(QStringView text);

// The address a browser's URL parser is given: references decoded, leading
// and trailing control characters and spaces dropped, and tab and line
// breaks dropped anywhere.
QString BrowserReading(QStringView address);

// The scheme of an address as read ("JaVaScRiPt:x" -> "javascript"), in
// lower case, or empty text when it has none.
QString SchemeOf(QStringView reading);

// Whether following the address, as a browser reads it, runs script in the
// page: a "javascript:", "vbscript:" or "data:" address.
bool RunsScript(QStringView address);

// The index of the first control character (U+0000 to U+001F, U+007F to
// U+009F), or -1.
qsizetype FirstControlCharacter(QStringView text);

// "U+0009": how a message names a character.
QString CodePointName(QChar c);

// A url written as an address the markup can carry: a browser reads it back
// as the url itself, since "&" is written "&amp;" (the markup writes the
// quote itself).
QString AddressOfUrl(const QString& url);

// Why a browser has to repair an address it reads (`reading`): the first
// character an address cannot hold as written (a space, "<", "\", a "%"
// without two hex digits ...), as "a space"; empty text when it holds none.
// `repaired` is then the form to write: those characters percent-encoded,
// "\" written "/".
QString AddressRepair(QStringView reading, QString& repaired);

// The text with its "%XX" escapes read as UTF-8, as a browser does when it
// asks for the file or looks for the bookmark an address names.
QString PercentDecoded(const QString& text);
