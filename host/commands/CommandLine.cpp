/*
 * Turns command-line words into a CParsedArgs and option texts into typed values, throwing a usage
 * error for whatever does not fit. ParseArguments checks only names, counts and the presence of
 * values; the texts stay strings until a command passes them to a typed parser. The integer list
 * and "N=TEXT" parsers both go through ParseIntValue and so share its range check and message.
 */
#include "host/commands/CommandLine.h"

#include <climits>

#include "host/HostError.h"

// An option given with empty text returns that empty text, not the fallback.
QString CParsedArgs::Value(const QString& option, const QString& fallback) const {
    const auto it = m_values.constFind(option);
    return it == m_values.cend() || it->isEmpty() ? fallback : it->last();
}

CParsedArgs ParseArguments(const QStringList& args, const QList<COptionSpec>& options) {
    CParsedArgs parsed;
    auto findSpec = [&](const QString& name) -> const COptionSpec* {
        for (const COptionSpec& option : options) {
            if (option.name == name) {
                return &option;
            }
        }
        return nullptr;
    };
    bool optionsEnded = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& word = args[i];
        // A lone "-" is positional. A word such as "-5" is taken as an option unless it follows
        // "--" or is consumed as an option's value.
        if (optionsEnded || word.size() < 2 || !word.startsWith(u'-')) {
            parsed.positional.append(word);
            continue;
        }
        if (word == u"--") {
            optionsEnded = true;
            continue;
        }
        if (word == u"--help" || word == u"-h") {
            // Later words are left unchecked, but an error in an earlier word has already been
            // thrown.
            parsed.help = true;
            return parsed;
        }
        QString name = word;
        QString value;
        bool inlineValue = false;
        if (word.startsWith(u"--")) {
            // Splits at the first "=", so "--url=1=a" gives the value "1=a". Words with a single
            // dash are not split.
            const qsizetype eq = word.indexOf(u'=');
            if (eq > 0) {
                name = word.left(eq);
                value = word.mid(eq + 1);
                inlineValue = true;
            }
        }
        const COptionSpec* option = findSpec(name);
        if (option == nullptr) {
            throw UsageError(QStringLiteral("unknown option %1").arg(name));
        }
        if (!option->takesValue) {
            if (inlineValue) {
                throw UsageError(QStringLiteral("option %1 takes no value").arg(name));
            }
            // A stored placeholder makes Has true for a flag.
            value = QStringLiteral("1");
        } else if (!inlineValue) {
            if (i + 1 >= args.size()) {
                throw UsageError(QStringLiteral("option %1 needs a value").arg(name));
            }
            // The next word is taken even if it starts with a dash, so negative numbers can be
            // given as values.
            value = args[++i];
        }
        if (!option->repeatable && parsed.Has(name)) {
            throw UsageError(QStringLiteral("option %1 given more than once").arg(name));
        }
        parsed.Add(name, value);
    }
    return parsed;
}

int ParseIntValue(const QString& what, const QString& text, int min, int max) {
    bool ok = false;
    // Parsed wider than int so that 3000000000 fails the range check instead of wrapping.
    const qlonglong value = text.trimmed().toLongLong(&ok, 10);
    if (!ok || value < min || value > max) {
        throw UsageError(QStringLiteral("%1: expected an integer from %2 to %3, not \"%4\"")
                             .arg(what)
                             .arg(min)
                             .arg(max)
                             .arg(text));
    }
    return int(value);
}

QStringList SplitList(const QString& text) {
    // Splitting empty text would give one empty item, which ParseIntList would reject. "1,,2" does
    // keep its empty middle item and fails there.
    if (text.isEmpty()) {
        return {};
    }
    return text.split(u',');
}

QList<int> ParseIntList(const QString& what, const QString& text, int min, int max) {
    QList<int> values;
    for (const QString& item : SplitList(text)) {
        values.append(ParseIntValue(what, item, min, max));
    }
    return values;
}

CUrlAssignment ParseUrlAssignment(const QString& what, const QString& text) {
    const qsizetype eq = text.indexOf(u'=');
    // Refuses both a missing "=" and an empty number before it.
    if (eq <= 0) {
        throw UsageError(QStringLiteral("%1: expected N=TEXT, not \"%2\"").arg(what, text));
    }
    CUrlAssignment assignment;
    assignment.index = ParseIntValue(what, text.left(eq), INT_MIN, INT_MAX);
    assignment.text = text.mid(eq + 1);
    return assignment;
}
