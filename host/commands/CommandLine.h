#pragma once
// Command-line parsing for the host program's subcommands: options with and
// without values, repeated options, positional arguments, and the typed
// values the commands take (integers, lists, "N=TEXT" pairs).

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

struct COptionSpec {
    QString name;  // as written: "--width", "-o"
    bool takesValue = true;
    bool repeatable = false;
};

class CParsedArgs {
public:
    QStringList positional;
    bool help = false;

    bool Has(const QString& option) const { return m_values.contains(option); }
    // The option's value (the last given), or `fallback` when it is absent.
    QString Value(const QString& option, const QString& fallback = {}) const;
    // Every value of a repeated option, in command-line order.
    QStringList Values(const QString& option) const { return m_values.value(option); }

    void Add(const QString& option, const QString& value) { m_values[option].append(value); }

private:
    QHash<QString, QStringList> m_values;
};

// Parses `args` (the words after the command name). Options may come before,
// between or after positional arguments; "--name=value" and "--name value"
// both work; "--" ends the options. "--help" and "-h" set `help` and stop.
// Throws a usage error naming the offending word.
CParsedArgs ParseArguments(const QStringList& args, const QList<COptionSpec>& options);

// An integer option value within [min, max]; a usage error names `what`.
int ParseIntValue(const QString& what, const QString& text, int min, int max);

// A comma-separated list; an empty text is an empty list.
QStringList SplitList(const QString& text);

// A comma-separated list of integers within [min, max].
QList<int> ParseIntList(const QString& what, const QString& text, int min, int max);

// "N=TEXT": the record number and its new address (TEXT may contain "=").
struct CUrlAssignment {
    int index = 0;
    QString text;
};
CUrlAssignment ParseUrlAssignment(const QString& what, const QString& text);
