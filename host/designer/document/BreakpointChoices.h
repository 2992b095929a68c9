#pragma once
// The breakpoints a designer files font sizes under: "All widths" (-1) and
// each width of the command line's list ("≤ 768 px"), widest first as
// publishing orders them.

#include <QList>
#include <QString>

struct CBreakpointChoice {
    QString label;
    int value;
};

class CBreakpointChoices {
public:
    static constexpr const char* kDefaultList = "768,480";

    // Parses a comma-separated list of widths; a usage error names
    // --breakpoints when it is wrong.
    static CBreakpointChoices Parse(const QString& list);

    // These choices and a project's own breakpoints (the widths it stores
    // sizes for), in the same order.
    CBreakpointChoices Including(const QList<int>& widths) const;

    const QList<CBreakpointChoice>& Choices() const { return m_choices; }
    // The widths alone, for publishing.
    QList<int> Widths() const;

private:
    static CBreakpointChoices FromWidths(QList<int> widths);

    QList<CBreakpointChoice> m_choices;
};
