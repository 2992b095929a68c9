#include "platform/QtTextMeasurer.h"

#include <QGuiApplication>
#include <QScreen>
#include <cstdlib>

QFont ToQFont(const CFontDesc& font) {
    QFont qfont(font.face);
    // A logical font's negative height is the character height (em size);
    // a positive one is the cell height, which we approximate the same way.
    qfont.setPixelSize(std::max(1, std::abs(font.height)));
    qfont.setWeight(font.weight >= 600 ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.italic);
    return qfont;
}

void CQtTextMeasurer::SelectFont(const CFontDesc& font) {
    m_metrics.emplace(ToQFont(font));
}

QSize CQtTextMeasurer::TextExtent(const QString& text) {
    if (!m_metrics) {
        SelectFont(CFontDesc{});
    }
    return QSize(m_metrics->horizontalAdvance(text), m_metrics->height());
}

int CQtTextMeasurer::VerticalDpi() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? int(screen->logicalDotsPerInchY()) : 96;
}

void RegisterQtTextMeasurer() {
    SetScreenTextMeasurerFactory(
        []() -> std::unique_ptr<CTextMeasurer> { return std::make_unique<CQtTextMeasurer>(); });
}
