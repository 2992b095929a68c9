#include "platform/QtTextMeasurer.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// Fonts need a QGuiApplication; a mere QCoreApplication does not do.
bool HaveGuiApplication() {
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

}  // namespace

QFont ToQFont(const CFontDesc& font) {
    // What the description leaves open comes from the default UI font.
    QFont qfont = HaveGuiApplication() ? QGuiApplication::font() : QFont();
    if (!font.face.isEmpty()) {
        // Exactly this family; a style name inherited from the UI font would
        // otherwise steer the match.
        qfont.setFamilies(QStringList{font.face});
        qfont.setStyleName(QString());
    }
    if (font.weight > 0) {
        qfont.setWeight(QFont::Weight(std::clamp(font.weight, 1, 1000)));
    }
    qfont.setItalic(font.italic);
    if (font.quality == 3) {  // non-antialiased
        qfont.setStyleStrategy(QFont::NoAntialias);
    }
    if (font.height < 0) {
        // The character height: the em size.
        qfont.setPixelSize(-font.height);
    } else if (font.height > 0) {
        // The cell height: scale the em size so ascent + descent fit it.
        qfont.setPixelSize(font.height);
        const int cell = QFontMetrics(qfont).height();
        if (cell > 0 && cell != font.height) {
            qfont.setPixelSize(
                std::max(1, int(std::lround(double(font.height) * font.height / cell))));
        }
    }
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
    const QScreen* screen = HaveGuiApplication() ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? qRound(screen->logicalDotsPerInchY()) : 96;
}

void RegisterQtTextMeasurer() {
    // Fonts need the GUI application; a process without one (a host that
    // never made it) measures with the deterministic stand-in.
    SetScreenTextMeasurerFactory([]() -> std::unique_ptr<CTextMeasurer> {
        if (!HaveGuiApplication()) {
            return std::make_unique<CFixedTextMeasurer>();
        }
        return std::make_unique<CQtTextMeasurer>();
    });
}
