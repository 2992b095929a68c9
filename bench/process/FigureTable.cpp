/*
 * Collects one number per run under a pair of row and quantity, then reduces the numbers to
 * medians for the printed table and for the goals. Add fills three containers together: the two
 * lists keep the order of first appearance, which the sorted maps would lose, and the value map
 * holds the runs. Goal works on figures the caller has already combined and only updates the
 * counters of judged and missed goals.
 */
#include "bench/process/FigureTable.h"

#include <algorithm>
#include <cstdio>

namespace {

// Takes a copy, since sorting must not reorder the stored runs. An even count averages the middle
// two: 1, 2, 3, 4 gives 2.5.
double MedianOf(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    const size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

void CFigureTable::Add(const QString& row, const QString& quantity, double value) {
    if (!m_rows.contains(row)) {
        m_rows.append(row);
    }
    QList<QString>& quantities = m_quantities[row];
    if (!quantities.contains(quantity)) {
        quantities.append(quantity);
    }
    m_values[{row, quantity}].push_back(value);
}

double CFigureTable::Median(const QString& row, const QString& quantity) const {
    const auto values = m_values.find({row, quantity});
    return values == m_values.end() ? 0 : MedianOf(values->second);
}

void CFigureTable::Print() const {
    std::printf("%-30s %s\n", "case", "median (least-most) over the runs");
    for (const QString& row : m_rows) {
        std::printf("%-30s", qPrintable(row));
        for (const QString& quantity : m_quantities.at(row)) {
            const std::vector<double>& values = m_values.at({row, quantity});
            // Dereferencing is valid because Add lists a quantity only together with a first
            // value.
            const auto [least, most] = std::minmax_element(values.begin(), values.end());
            const QString range =
                QStringLiteral("(%1-%2)").arg(*least, 0, 'f', 1).arg(*most, 0, 'f', 1);
            std::printf("  %-12s %7.1f %-16s", qPrintable(quantity), MedianOf(values),
                        qPrintable(range));
        }
        // The run count is that of the row's first quantity.
        std::printf("  [%zu runs]\n", m_values.at({row, m_quantities.at(row).first()}).size());
    }
}

bool CFigureTable::Goal(const QString& label, double value, double limit, const char* unit) {
    // A figure that was not taken counts as neither judged nor missed, and returns true so that it
    // does not fail the caller.
    if (value <= 0) {
        std::printf("  %-64s      n/a  (not measured)\n", qPrintable(label));
        return true;
    }
    const bool holds = value <= limit;
    ++m_nJudged;
    m_nMissed += holds ? 0 : 1;
    std::printf("  %-64s %8.2f%s  goal <= %.2f%s  %s\n", qPrintable(label), value, unit, limit,
                unit, holds ? "holds" : "MISSED");
    return holds;
}
