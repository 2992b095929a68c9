#include "platform/TextMeasurer.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdlib>

namespace {
TextMeasurerFactory g_factory = nullptr;
}

void SetScreenTextMeasurerFactory(TextMeasurerFactory factory) {
    g_factory = factory;
}

std::unique_ptr<CTextMeasurer> CreateScreenTextMeasurer() {
    if (g_factory) {
        return g_factory();
    }
    return std::make_unique<CFixedTextMeasurer>();
}

QSize CFixedTextMeasurer::TextExtent(const QString& text) {
    // In 64 bits and clamped: a loaded project may ask for any font size.
    const std::int64_t height = std::min<std::int64_t>(std::llabs(m_font.height), INT_MAX);
    const std::int64_t width = std::min<std::int64_t>(text.size() * height / 2, INT_MAX);
    return QSize(int(width), int(height));
}

int MulDiv(int a, int b, int c) {
    if (c == 0) {
        return -1;
    }
    const std::int64_t product = std::int64_t(a) * b;
    const std::int64_t half = std::llabs(c) / 2;
    const bool negative = (product < 0) != (c < 0);
    const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(c);
    // Like the platform's MulDiv, a result that does not fit gives -1; the
    // magnitude bound also keeps the result safe to negate.
    if (magnitude > INT32_MAX) {
        return -1;
    }
    return int(negative ? -magnitude : magnitude);
}
