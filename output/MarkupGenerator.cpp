// The navbar markup the host places where the bar stands.

#include <algorithm>
#include <memory>

#include "core/Appearance.h"
#include "core/ButtonForm.h"
#include "core/PagewrightExtension.h"
#include "css/CssFormat.h"
#include "output/EncodeText.h"
#include "output/PublishPaths.h"
#include "platform/TextMeasurer.h"

namespace {

constexpr char16_t kCrLf[] = u"\r\n";

// indent must lie between 0 and 18: the view takes that many characters from the array without
// checking its length, so a deeper level needs a longer literal first.
void Indent(CString& out, int indent) {
    static constexpr char16_t kSpaces[] = u"                  ";  // the deepest indent, 18
    out.append(QStringView(kSpaces, indent));
}

void AppendLine(CString& out, int indent, QStringView text) {
    Indent(out, indent);
    out.append(text);
    out.append(kCrLf);
}

// Only file links change when published; all others go out as stored.
void AppendHref(CString& out, CPagewrightExtension& object, const CString& url) {
    if (IsFileLink(url)) {
        AppendAttributeValue(out, object.GetRealURL(ToWide(url)));
    } else {
        AppendAttributeValue(out, url);
    }
}

// Leading decimal digits; anything else reads as 0.
int ParseLayout(const CString& text) {
    // Reading stops at the first character that is not a digit, so "2x" gives 2, while "" and "-1"
    // give 0.
    long long value = 0;
    for (const QChar ch : text) {
        if (ch < u'0' || ch > u'9') {
            break;
        }
        // The cap is applied after each digit, so the next multiplication by ten stays far inside
        // 64 bits and a digit string of any length cannot overflow.
        value = std::min<long long>(value * 10 + (ch.unicode() - u'0'), 1LL << 40);
    }
    // A number above 4 becomes -1, so "12" and a capped value end alike; callers get only -1 to 4.
    return value > 4 ? -1 : int(value);
}

void AppendIcon(CString& out, const CString& icon) {
    if (!icon.isEmpty()) {
        out.append(u"<i class=\"fa fa-");
        AppendAttributeValue(out, icon);
        out.append(u" menu-icon\">&nbsp;</i>");
    }
}

void AppendTarget(CString& out, const CString& target) {
    if (!target.isEmpty()) {
        out.append(u" target=\"");
        AppendAttributeValue(out, target);
        out.append(u'"');
    }
}

// The data-target selector must match the class of the collapse div that GetHtml writes, or the
// button opens nothing. The title goes into two attributes here, so both copies pass through
// AppendAttributeValue, unlike the visible copy in the navbar-text paragraph.
void AppendToggleBlock(CString& out, const CString& title) {
    Indent(out, 9);
    out.append(u"<button type=\"button\" title=\"");
    AppendAttributeValue(out, title);
    out.append(u"\" aria-label=\"");
    AppendAttributeValue(out, title);
    out.append(
        u"\" class=\"navbar-toggle\" data-toggle=\"collapse\" "
        u"data-target=\".$ID$-navbar-collapse\">\r\n");
    for (int i = 0; i < 3; ++i) {
        AppendLine(out, 9, u"<span class=\"icon-bar\"></span>");
    }
    AppendLine(out, 9, u"</button>");
}

// Measures texts in the one font of a GetHtml call, created on first use.
class CPanelMeasure {
public:
    CPanelMeasure(const CString& face, int points) : m_face(face), m_points(points) {}

    // The measurer is made by the first call and kept, so a bar that needs no widths never creates
    // one and later calls reuse the selected font.
    int Width(const CString& text) {
        if (!m_measurer) {
            m_measurer = CreateScreenTextMeasurer();
            const int dpi = m_measurer->VerticalDpi();
            // Points become pixels at the screen's resolution and are then scaled back to 96 dpi,
            // so the widths suit CSS pixels. For 9 points at 120 dpi the height is -15, then -12,
            // the same as at 96 dpi. The negative sign asks for character height rather than cell
            // height.
            int height = -MulDiv(m_points, dpi, 72);
            if (dpi != 96) {
                height = MulDiv(height, 96, dpi);
            }
            CFontDesc font;
            font.face = m_face;
            font.height = height;
            font.weight = 0;  // the default user-interface font's
            m_measurer->SelectFont(font);
        }
        return m_measurer->TextExtent(text).width();
    }

private:
    CString m_face;
    int m_points;
    std::unique_ptr<CTextMeasurer> m_measurer;
};

}  // namespace

// Builds the whole bar in one pass, appending to a single string: header, then one list item per
// button, then the closing tags. Each opening tag is closed by a separate later append, so an
// early exit or a reordered step would unbalance the markup. The $ID$ marks stay in the returned
// text as they are, and the argument is not used.
CString CPagewrightExtension::GetHtml(LPCWSTR) {
    CString out;
    out.reserve(4096);
    CPanelMeasure measure(m_strFontName, m_nMeasureFontSize);

    // Frame and header. The frame is the page's navigation landmark, named by
    // the title (which may hold markup, so it is referred to, not copied).
    out.append(u"<nav id=\"$ID$\" class=\"$ID$\" style =\"width:100%;height:auto !important;\" ");
    // A title of nothing but spaces counts as empty, because a reference to a blank paragraph
    // would leave the landmark without a name.
    out.append(m_strMobileTitle.trimmed().isEmpty() ? u"aria-label=\"Main\">\r\n"
                                                    : u"aria-labelledby=\"$ID$-navbar-text\">\r\n");
    AppendLine(out, 3, u"<div class=\"container\">");
    AppendLine(out, 6, u"<div class=\"navbar-header\">");
    // Position 0 puts the toggle before the title and 1 puts it after; any other value writes no
    // toggle.
    if (m_nMobileIconPos == 0) {
        AppendToggleBlock(out, m_strMobileTitle);
    }
    // Text content goes in as typed, since designers may put markup there;
    // only attribute values need their quotes written as references.
    Indent(out, 9);
    // This id is the target of the aria-labelledby above, so the two must change together.
    out.append(u"<p id=\"$ID$-navbar-text\" class=\"navbar-text\">");
    out.append(m_strMobileTitle);
    out.append(u"</p>\r\n");
    if (m_nMobileIconPos == 1) {
        AppendToggleBlock(out, m_strMobileTitle);
    }
    AppendLine(out, 6, u"</div>");
    // The toggle's data-target and the click handler from GetDocumentReadyScript both find this
    // div by its $ID$-navbar-collapse class.
    AppendLine(out, 6, u"<div class=\"$ID$-navbar-collapse collapse\">");
    Indent(out, 6);
    out.append(u"<ul class=\"nav navbar-nav");
    if (IsPills(m_nAppearance)) {
        out.append(u" nav-pills");
    } else if (IsTabs(m_nAppearance)) {
        out.append(u" nav-tabs");
    }
    // Tested apart from the pills and tabs choice, so stacked and justified can each add a class
    // to the one already written.
    if (m_nAppearance == kPillsStacked) {
        out.append(u" nav-stacked");
    }
    if (IsJustified(m_nAppearance)) {
        out.append(u" nav-justified");
    }
    out.append(u"\">\r\n");

    // The top-level buttons.
    for (const CMenuItem& button : std::as_const(m_aButtons)) {
        const EButtonForm form = ButtonForm(button);
        Indent(out, 6);
        // The class attribute stays open here. A plain button closes it at once, while a drop-down
        // first adds its own class, giving "active dropdown" for an active one.
        out.append(u"<li class=\"");
        if (button.m_bActive != 0) {
            out.append(u"active ");
        }
        if (form != EButtonForm::kDropdown) {
            out.append(u"\">\r\n");
            Indent(out, 9);
            if (form == EButtonForm::kDirectLink) {
                // Neither index is checked here, so ButtonForm may answer kDirectLink only for a
                // button whose first group has a link.
                const CMenuItem& link = button.m_aItems[0].m_aItems[0];
                out.append(u"<a href=\"");
                AppendHref(out, *this, link.m_strURL);
                out.append(u'"');
                AppendTarget(out, link.m_strTarget);
                out.append(u'>');
            } else {
                out.append(u"<a href=\"#\">");
            }
            AppendIcon(out, button.m_strIcon);
            AppendEncodedText(out, button.m_strText);
            out.append(u"</a>\r\n");
            AppendLine(out, 6, u"</li>");
            continue;
        }

        out.append(u"dropdown\">\r\n");
        Indent(out, 9);
        // The click handler compares the whole class attribute with "dropdown-toggle". With a
        // second class on this anchor, a click on it would also collapse the open bar.
        out.append(u"<a href=\"#\" class=\"dropdown-toggle\" data-toggle=\"dropdown\">");
        AppendIcon(out, button.m_strIcon);
        AppendEncodedText(out, button.m_strText);
        out.append(u" <b class=\"caret\"></b></a>\r\n");

        // The drop-down panel. Layouts the editor never writes (above 4)
        // are laid out like layout 0, one column per group.
        const qsizetype groups = button.m_aItems.size();
        // For a drop-down button m_strURL holds the layout number, not an address.
        const int layout = ParseLayout(button.m_strURL);
        // Groups are dealt out in turn: layout "3" with five groups gives columns of groups 0 and
        // 3, 1 and 4, and 2. Layout "0" or "7" gives five columns of one group each.
        const qsizetype columns = layout <= 0 ? groups : (layout == 1 ? 1 : layout);
        CString columnClass;
        if (layout <= 0) {
            // The text ends the class attribute itself and opens a style attribute, which the
            // closing quote written after columnClass then ends. Four groups get 25 percent each.
            columnClass = QStringLiteral("col-x\" style=\"width:") +
                          FormatNumber(100.0f / float(groups), 4) + u'%';
        } else {
            // Only entries 1 to 4 are reached; the empty first one keeps the index equal to the
            // layout.
            static const char16_t* const kClasses[] = {u"", u"col-100", u"col-50", u"col-33",
                                                       u"col-25"};
            columnClass = QString::fromUtf16(kClasses[layout]);
        }

        Indent(out, 9);
        out.append(u"<ul class=\"dropdown-megamenu row\"");
        // The minimum width is the widest text of each column, plus both paddings per column, plus
        // 30. Two columns with paddings of 10 and 10 and widest texts of 80 and 140 give 40 + 30 +
        // 100 + 140 = 310.
        if (m_bNoWrap != 0) {
            // Summed in 64 bits, as archived paddings may hold any value;
            // the text keeps the 32-bit result the sum always had.
            long long width =
                static_cast<long long>(columns) *
                    (static_cast<long long>(m_nDropdownPaddingRight) + m_nDropdownPaddingLeft) +
                30;
            for (qsizetype column = 0; column < columns; ++column) {
                // No column counts for less than 100, not even an empty one, as when layout 4 has
                // only two groups.
                int columnWidth = 100;
                // The same stride as in the output loop below; if they differ, widths are summed
                // for columns that are not the ones written.
                for (qsizetype g = column; g < groups; g += columns) {
                    const CMenuItem& group = button.m_aItems[g];
                    columnWidth = std::max(columnWidth, measure.Width(group.m_strText));
                    for (const CMenuItem& link : group.m_aItems) {
                        columnWidth = std::max(columnWidth, measure.Width(link.m_strText));
                    }
                }
                width += columnWidth;
            }
            out.append(u" style=\"min-width:");
            out.append(IntToString(int(width)));
            out.append(u"px\"");
        }
        out.append(u">\r\n");

        for (qsizetype column = 0; column < columns; ++column) {
            Indent(out, 12);
            out.append(u"<li class=\"");
            out.append(columnClass);
            out.append(u"\">\r\n");
            AppendLine(out, 15, u"<ul>");
            for (qsizetype g = column; g < groups; g += columns) {
                const CMenuItem& group = button.m_aItems[g];
                // A group without text gets no header, but its links are still written.
                if (!group.m_strText.isEmpty()) {
                    Indent(out, 18);
                    out.append(u"<li class=\"dropdown-header\">");
                    for (const QChar ch : group.m_strText) {
                        if (ch == u' ') {
                            // Non-breaking spaces keep the header on one line and preserve runs of
                            // spaces.
                            out.append(u"&nbsp;");
                        } else {
                            out.append(ch);
                        }
                    }
                    out.append(u"</li>\r\n");
                }
                for (const CMenuItem& link : group.m_aItems) {
                    Indent(out, 18);
                    // Only exactly three hyphens make a divider; the entry's address, target and
                    // icon are then ignored.
                    if (link.m_strText == u"---") {
                        out.append(u"<li class=\"divider\"></li>\r\n");
                        continue;
                    }
                    out.append(u"<li><a href=\"");
                    AppendHref(out, *this, link.m_strURL);
                    out.append(u'"');
                    AppendTarget(out, link.m_strTarget);
                    out.append(u'>');
                    // Alignment 2 puts the icon after the link text; top-level buttons keep theirs
                    // in front whatever the alignment.
                    if (m_nTextAlign == 2) {
                        out.append(link.m_strText);
                        AppendIcon(out, link.m_strIcon);
                    } else {
                        AppendIcon(out, link.m_strIcon);
                        out.append(link.m_strText);
                    }
                    out.append(u"</a></li>\r\n");
                }
            }
            AppendLine(out, 15, u"</ul>");
            AppendLine(out, 12, u"</li>");
        }
        AppendLine(out, 9, u"</ul>");
        AppendLine(out, 6, u"</li>");
    }

    // Closing lines; the last one has no line end.
    AppendLine(out, 6, u"</ul>");
    AppendLine(out, 6, u"</div>");
    AppendLine(out, 3, u"</div>");
    out.append(u"</nav>");
    return out;
}
