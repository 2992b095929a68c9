#pragma once
// Text measurement over QFontMetrics.

#include <QFont>
#include <QFontMetrics>
#include <optional>

#include "platform/TextMeasurer.h"

// A QFont for a logical font description: face, pixel height, weight, slant.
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
