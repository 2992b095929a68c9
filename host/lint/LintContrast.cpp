// The contrast check: every pair of text and background the published bar
// shows, judged by the accessibility guidelines' contrast ratio.

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include "core/Appearance.h"
#include "core/ButtonForm.h"
#include "css/CssFormat.h"
#include "host/lint/Contrast.h"
#include "host/lint/ProjectLinter.h"

namespace {

// Minimum ratios: normal text, large text and graphics (the toggle's bars).
constexpr double kTextRatio = 4.5;
constexpr double kLargeRatio = 3.0;

// A colour setting of the pair, as a fix would change it: its field in the
// block and its name in messages ("background hover").
struct CColorSetting {
    const char* field;
    const char* name;
};

struct CColorPair {
    const char* where;
    QString foreground;  // "text #FFFFFF"
    COLORREF text;
    QString background;  // "background #3E7DBD"
    COLORREF shown;      // what lies behind the text after transparency
    bool graphic;        // non-text: only the 3:1 rule applies
    bool large;
    CColorSetting textSetting;
    // None where the background is transparent: what shows through is
    // not the object's to change.
    std::optional<CColorSetting> backgroundSetting;
};

// A colour of the pair moved to pass: which setting, its new colour, and
// the pair's colours then.
struct CNearestFix {
    CColorSetting setting;
    COLORREF color;
    COLORREF text;
    COLORREF shown;
};

// Of the pair's two colours, the one that reaches `target` with the smaller
// change of lightness, moved as little as will do.
std::optional<CNearestFix> NearestFix(const CColorPair& pair, double target) {
    std::optional<CNearestFix> best;
    double bestChange = 2;
    const auto consider = [&](const CColorSetting& setting, bool text) {
        const COLORREF from = text ? pair.text : pair.shown;
        const std::optional<COLORREF> color =
            NearestPassingColor(from, text ? pair.shown : pair.text, target);
        const double change = color ? std::abs(Lightness(*color) - Lightness(from)) : 2;
        if (change < bestChange) {
            best =
                CNearestFix{setting, *color, text ? *color : pair.text, text ? pair.shown : *color};
            bestChange = change;
        }
    };
    consider(pair.textSetting, true);
    if (pair.backgroundSetting) {
        consider(*pair.backgroundSetting, false);
    }
    return best;
}

// A transparent layer shows what is beneath it.
COLORREF Over(COLORREF layer, COLORREF beneath) {
    return layer == COLOR_TRANSPARENT ? beneath : layer;
}

QString Describe(const QString& name, COLORREF layer, COLORREF shown) {
    if (layer == COLOR_TRANSPARENT) {
        return name + QStringLiteral(" transparent, over ") + ColorToHex(shown);
    }
    return name + u' ' + ColorToHex(layer);
}

double SmallestPixels(const QList<CLintWidthRange>& ranges, int CLintSizes::*size) {
    double smallest = std::numeric_limits<double>::max();
    for (const CLintWidthRange& range : ranges) {
        smallest = std::min(smallest, PointSizeToPixels(range.sizes.*size).toDouble());
    }
    return smallest;
}

// A group header is published when a button opens a panel and one of the
// panel's groups has a header.
bool ShowsGroupHeader(const CMenuItemArray& buttons) {
    return std::any_of(buttons.begin(), buttons.end(), [](const CMenuItem& button) {
        return IsDropdown(button) &&
               std::any_of(button.m_aItems.begin(), button.m_aItems.end(),
                           [](const CMenuItem& group) { return !group.m_strText.isEmpty(); });
    });
}

}  // namespace

void CProjectLinter::CheckContrast() {
    const CStoredBlock& p = m_project;
    const COLORREF page = m_options.pageBackground;
    // The whole bar takes the main menu's background in the default
    // appearance only; pills and tabs carry it on each button.
    const COLORREF bar = p.m_nAppearance == kDefault ? Over(p.m_crBackground, page) : page;
    // Panels lie on the drop-down background, and so does the whole bar
    // when it is collapsed; its header line with the title and the toggle
    // takes the main menu's background over that.
    const COLORREF panel = Over(p.m_crDropdownBackground, page);

    const QList<CLintWidthRange> ranges = WidthRanges();
    const bool bold = p.m_nFontStyle >= 2;
    const bool largeText = IsLargeText(SmallestPixels(ranges, &CLintSizes::fontSize), bold);
    const bool largeHeader = IsLargeText(SmallestPixels(ranges, &CLintSizes::headerSize), bold);

    const auto text = [](const char* name, COLORREF color) {
        return QLatin1StringView(name) + u' ' + ColorToHex(color);
    };
    const auto settingOf = [](COLORREF layer, CColorSetting setting) {
        return layer == COLOR_TRANSPARENT ? std::nullopt : std::optional(setting);
    };
    QList<CColorPair> pairs;
    const bool hasButtons = !p.m_aButtons.isEmpty();
    if (hasButtons) {
        const COLORREF normal = Over(p.m_crBackground, page);
        pairs.append({"style: main menu",
                      text("text", p.m_crText),
                      p.m_crText,
                      Describe(QStringLiteral("background"), p.m_crBackground, normal),
                      normal,
                      false,
                      largeText,
                      {"m_crText", "text"},
                      settingOf(p.m_crBackground, {"m_crBackground", "background"})});
        const COLORREF hover = Over(p.m_crBackgroundHover, bar);
        pairs.append(
            {"style: main menu",
             text("text hover", p.m_crTextHover),
             p.m_crTextHover,
             Describe(QStringLiteral("background hover"), p.m_crBackgroundHover, hover),
             hover,
             false,
             largeText,
             {"m_crTextHover", "text hover"},
             settingOf(p.m_crBackgroundHover, {"m_crBackgroundHover", "background hover"})});
        const bool anyActive =
            std::any_of(p.m_aButtons.begin(), p.m_aButtons.end(),
                        [](const CMenuItem& button) { return button.m_bActive != 0; });
        if (anyActive) {
            const COLORREF active = Over(p.m_crBackgroundActive, bar);
            pairs.append(
                {"style: main menu",
                 text("text active", p.m_crTextActive),
                 p.m_crTextActive,
                 Describe(QStringLiteral("background active"), p.m_crBackgroundActive, active),
                 active,
                 false,
                 largeText,
                 {"m_crTextActive", "text active"},
                 settingOf(p.m_crBackgroundActive, {"m_crBackgroundActive", "background active"})});
        }
        // Panels, and the collapsed list of buttons, which takes the
        // drop-down colours.
        pairs.append(
            {"style: drop down menu",
             text("text", p.m_crDropdownText),
             p.m_crDropdownText,
             Describe(QStringLiteral("background"), p.m_crDropdownBackground, panel),
             panel,
             false,
             largeText,
             {"m_crDropdownText", "text"},
             settingOf(p.m_crDropdownBackground, {"m_crDropdownBackground", "background"})});
        const COLORREF hoverPanel = Over(p.m_crDropdownBackgroundHover, panel);
        pairs.append({"style: drop down menu",
                      text("text hover", p.m_crDropdownTextHover),
                      p.m_crDropdownTextHover,
                      Describe(QStringLiteral("background hover"), p.m_crDropdownBackgroundHover,
                               hoverPanel),
                      hoverPanel,
                      false,
                      largeText,
                      {"m_crDropdownTextHover", "text hover"},
                      settingOf(p.m_crDropdownBackgroundHover,
                                {"m_crDropdownBackgroundHover", "background hover"})});
        if (ShowsGroupHeader(p.m_aButtons)) {
            pairs.append(
                {"style: drop down menu",
                 text("header", p.m_crHeader),
                 p.m_crHeader,
                 Describe(QStringLiteral("background"), p.m_crDropdownBackground, panel),
                 panel,
                 false,
                 largeHeader,
                 {"m_crHeader", "header"},
                 settingOf(p.m_crDropdownBackground, {"m_crDropdownBackground", "background"})});
        }
    }
    const COLORREF header = Over(p.m_crBackground, panel);
    const std::optional<CColorSetting> headerSetting =
        settingOf(p.m_crBackground, {"m_crBackground", "main menu background"});
    const QString headerName =
        QStringLiteral("the bar (") +
        Describe(QStringLiteral("main menu background"), p.m_crBackground, header) + u')';
    if (!p.m_strMobileTitle.trimmed().isEmpty()) {
        pairs.append({"style: mobile menu",
                      QStringLiteral("title (main menu text %1)").arg(ColorToHex(p.m_crText)),
                      p.m_crText,
                      headerName,
                      header,
                      false,
                      largeText,
                      {"m_crText", "main menu text"},
                      headerSetting});
    }
    // The markup has a toggle button only on the left or on the right.
    if (p.m_nMobileIconPos == 0 || p.m_nMobileIconPos == 1) {
        pairs.append({"style: mobile menu",
                      QStringLiteral("toggle bars (main menu text %1)").arg(ColorToHex(p.m_crText)),
                      p.m_crText,
                      headerName,
                      header,
                      true,
                      false,
                      {"m_crText", "main menu text"},
                      headerSetting});
    }

    for (const CColorPair& pair : pairs) {
        const double ratio = ContrastRatio(pair.text, pair.shown);
        const bool relaxed = pair.graphic || pair.large;
        const double threshold = ratio < kLargeRatio ? kLargeRatio : kTextRatio;
        if (ratio >= kLargeRatio && (relaxed || ratio >= kTextRatio)) {
            continue;
        }
        QString message = pair.foreground + QStringLiteral(" on ") + pair.background +
                          QStringLiteral(": contrast ") + FormatRatio(ratio, threshold) +
                          QStringLiteral(":1, below ") + QString::number(threshold) +
                          QStringLiteral(":1");
        if (pair.graphic) {
            message += QStringLiteral(" for graphics");
        } else if (pair.large) {
            message += QStringLiteral(" for large text");
        }
        // The nearest passing colour, for the designer and for lint --fix.
        const double target = relaxed ? kLargeRatio : kTextRatio;
        std::optional<CLintColorFix> fix;
        if (const std::optional<CNearestFix> nearest = NearestFix(pair, target)) {
            message +=
                QStringLiteral("; use %1 %2 for %3:1")
                    .arg(QLatin1StringView(nearest->setting.name), ColorToHex(nearest->color),
                         FormatRatio(ContrastRatio(nearest->text, nearest->shown), target));
            fix = CLintColorFix{QLatin1StringView(nearest->setting.field), nearest->color,
                                QLatin1StringView(nearest->setting.name)};
        }
        if (ratio < kLargeRatio) {
            Fail(OnStylePage(QLatin1StringView(pair.where)), "contrast", message, fix);
        } else {
            Warn(OnStylePage(QLatin1StringView(pair.where)), "contrast", message, fix);
        }
    }
}
