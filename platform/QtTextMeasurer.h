#pragma once
// Text measurement over QFontMetrics.

#include <QFont>
#include <QFontMetrics>
#include <optional>

#include "platform/TextMeasurer.h"

// A QFont for a logical font description: exactly its face, its pixel height,
// weight and slant; what it leaves open (0) is the default UI font's.
QFont ToQFont(const CFontDesc& font);

class CQtTextMeasurer : public CTextMeasurer {
public:
    void SelectFont(const CFontDesc& font) override;
    QSize TextExtent(const QString& text) override;
    int VerticalDpi() const override;

private:
    std::optional<QFontMetrics> m_metrics;
};

// Makes CreateScreenTextMeasurer answer with CQtTextMeasurer.
void RegisterQtTextMeasurer();
