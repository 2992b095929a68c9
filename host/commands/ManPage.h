#pragma once
// The manual page pagewright.1, written from the program's help and each
// command's help, so that it covers every command and option there is.

#include <QByteArray>
#include <QList>

struct CCommand;

// roff source of section 1 page; `version` goes into the footer.
QByteArray WriteManPage(const QByteArray& programHelp, const QList<CCommand>& commands,
                        const QByteArray& version);

// One help line's text in roff: a word starting with "-" in bold with its
// hyphens as minus signs, an upper-case placeholder (PROJECT, FILE.png, N)
// in italics, the rest as it is; backslashes escaped.
QByteArray RoffWords(const QByteArray& text, bool boldFirstWord);
