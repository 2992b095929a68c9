/*
 * Holds the fixed table of widths and works out the drawn width and plain name of one entry.
 */
#include "host/designer/view/WidthPreset.h"

#include <algorithm>

const QList<CWidthPreset>& CWidthPreset::All() {
    static const QList<CWidthPreset> presets = {
        {QStringLiteral("&Phone"), 400, "Ctrl+1"},
        {QStringLiteral("&Tablet"), 768, "Ctrl+2"},
        {QStringLiteral("&Desktop"), 1200, "Ctrl+3"},
        {QStringLiteral("&Fit to Window"), kFitToWindow, "Ctrl+0"},
    };
    return presets;
}

int CWidthPreset::WidthIn(int available) const {
    // Fit to Window with 0 available gives 1; Phone gives 400 whatever is available.
    return width == kFitToWindow ? std::max(available, 1) : width;
}

QString CWidthPreset::PlainName() const {
    QString plain = name;
    return plain.remove(u'&');
}
