#pragma once
// Text measurement on the screen, the way the class library's device context
// measures: a font described like a logical font, then text extents in pixels.

#include <QSize>
#include <QString>
#include <memory>

// A logical font. A negative height is the character height in pixels,
// a positive one the cell height, 0 the default user-interface font's; weight
// 400 is normal, 700 bold, 0 the default user-interface font's.
struct CFontDesc {
    QString face;
    int height = 0;
    int weight = 400;
    bool italic = false;
    int quality = 0;
};

class CTextMeasurer {
public:
    virtual ~CTextMeasurer() = default;
    // Selects the font later measurements use (creating it once).
    virtual void SelectFont(const CFontDesc& font) = 0;
    // Width and height in pixels of one line of text in the selected font.
    virtual QSize TextExtent(const QString& text) = 0;
    // The screen's vertical logical pixels per inch.
    virtual int VerticalDpi() const = 0;
};

// The measurer for the screen. The module registers the real one over the
// platform's fonts when it loads; until then (plain-logic tests and fuzzers)
// a deterministic stand-in answers.
std::unique_ptr<CTextMeasurer> CreateScreenTextMeasurer();
using TextMeasurerFactory = std::unique_ptr<CTextMeasurer> (*)();
void SetScreenTextMeasurerFactory(TextMeasurerFactory factory);

// The stand-in: every code unit is half the pixel height wide, lines are
// the pixel height high; 96 dots per inch.
class CFixedTextMeasurer : public CTextMeasurer {
public:
    void SelectFont(const CFontDesc& font) override { m_font = font; }
    QSize TextExtent(const QString& text) override;
    int VerticalDpi() const override { return 96; }

private:
    CFontDesc m_font;
};

// MulDiv of the platform: a * b / c rounded to the nearest integer, halves
// away from zero; -1 when c is 0 or the result does not fit.
int MulDiv(int a, int b, int c);
