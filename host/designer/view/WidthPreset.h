#pragma once
// The widths the design view can show the bar at.

#include <QList>
#include <QString>

struct CWidthPreset {
    QString name;      // menu text, with its mnemonic
    int width;         // pixels; kFitToWindow follows the window
    const char* keys;  // shortcut

    static constexpr int kFitToWindow = 0;

    // Phone 400, Tablet 768, Desktop 1200, Fit to window.
    static const QList<CWidthPreset>& All();

    // The width the bar is drawn at: the preset's, or the space the window
    // offers (never less than one pixel).
    int WidthIn(int available) const;

    // Name without the mnemonic mark.
    QString PlainName() const;
};
