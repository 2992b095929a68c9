/*
 * Builds the list of breakpoints on offer from the command line's widths and a project's own. Both
 * ways in end in FromWidths, which sorts the widths, drops repeats and puts the all-widths choice
 * first.
 */
#include "host/designer/document/BreakpointChoices.h"

#include <algorithm>

#include "css/BreakpointName.h"
#include "host/commands/CommandLine.h"

CBreakpointChoices CBreakpointChoices::Parse(const QString& list) {
    return FromWidths(ParseIntList(QStringLiteral("--breakpoints"), list, 1, 1000000));
}

CBreakpointChoices CBreakpointChoices::Including(const QList<int>& widths) const {
    return FromWidths(Widths() + widths);
}

CBreakpointChoices CBreakpointChoices::FromWidths(QList<int> widths) {
    // std::unique drops only neighbouring repeats, so the sort must come first: 480, 768, 480
    // becomes 768, 480.
    std::sort(widths.begin(), widths.end(), std::greater<>());
    widths.erase(std::unique(widths.begin(), widths.end()), widths.end());
    CBreakpointChoices choices;
    choices.m_choices.append({BreakpointName(-1), -1});
    for (const int width : widths) {
        choices.m_choices.append({BreakpointName(width), width});
    }
    return choices;
}

QList<int> CBreakpointChoices::Widths() const {
    QList<int> widths;
    for (const CBreakpointChoice& choice : m_choices) {
        // Left out because FromWidths adds -1 itself; Including would otherwise list it twice.
        if (choice.value != -1) {
            widths.append(choice.value);
        }
    }
    return widths;
}
