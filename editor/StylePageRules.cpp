#include "editor/StylePageRules.h"

#include "platform/WideTextToInt.h"
#include "resources/Resource.h"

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
        case IDC_MAX_HEIGHT_SPIN:
            return 9999;
        case IDC_DROPDOWN_MARGIN_SPIN:
            return 250;
        case IDC_PADDING_LEFT_SPIN:
        case IDC_PADDING_TOP_SPIN:
        case IDC_PADDING_RIGHT_SPIN:
        case IDC_PADDING_BOTTOM_SPIN:
        case IDC_ARROW_OFFSET_SPIN:
        case IDC_DROPDOWN_PADDING_LEFT_SPIN:
        case IDC_DROPDOWN_PADDING_RIGHT_SPIN:
        case IDC_DROPDOWN_PADDING_TOP_SPIN:
        case IDC_DROPDOWN_PADDING_BOTTOM_SPIN:
        case IDC_ICON_OFFSET_SPIN:
        case IDC_SPACING_SPIN:
        case IDC_BORDER_RADIUS_SPIN:
        case IDC_DROPDOWN_BORDER_RADIUS_SPIN:
            return 99;
        default:
            return 0;
    }
}
