#include "editor/StylePageRules.h"

#include "platform/WideTextToInt.h"

namespace {

// Prefix search over the entries from `start`, wrapping round.
int FindPrefix(const QStringList& entries, qsizetype start, const QString& prefix) {
    const qsizetype count = entries.size();
    if (prefix.isEmpty() || count == 0) {
        return -1;
    }
    for (qsizetype k = 0; k < count; ++k) {
        const qsizetype i = (start + k) % count;
        if (entries[i].startsWith(prefix, Qt::CaseInsensitive)) {
            return int(i);
        }
    }
    return -1;
}

}  // namespace

int CStylePageRules::FontEntry(const QStringList& entries, const QString& fontName) {
    if (fontName.isEmpty()) {
        // The platform's search "after entry 0": entry 0 is looked at last.
        return FindPrefix(entries, 1, QStringLiteral("Arial"));
    }
    // A longer face that merely begins with the name ("Arial Black" for
    // "Arial") is another face, and showing it would hide that the stored
    // one is missing.
    const QString withFoundry = fontName + QStringLiteral(" [");
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const QString& entry = entries[i];
        if (entry.compare(fontName, Qt::CaseInsensitive) == 0 ||
            (entry.startsWith(withFoundry, Qt::CaseInsensitive) && entry.endsWith(u']'))) {
            return int(i);
        }
    }
    return -1;
}

int CStylePageRules::SizeEntry(const QStringList& sizes, int size) {
    for (qsizetype i = 0; i < sizes.size(); ++i) {
        if (SizeEntryValue(sizes[i]) == size) {
            return int(i);
        }
    }
    return -1;
}

int CStylePageRules::SizeEntryValue(const QString& text) {
    return WideTextToInt(text);
}

int CStylePageRules::SpinUpper(int spinId) {
    switch (spinId) {
        case 5068:  // "Max-height:"
            return 9999;
        case 5090:  // "Margin:"
            return 250;
        case 5059:
        case 5061:
        case 5064:
        case 5066:
        case 5071:
        case 5073:
        case 5075:
        case 5077:
        case 5079:
        case 5081:
        case 5083:
        case 5085:
        case 5087:
            return 99;
        default:
            return 0;
    }
}
