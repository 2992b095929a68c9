#pragma once
// The figures of the runs, by case and by quantity: medians and their range
// printed as a table, and goals judged as ratios of medians of the same run.

#include <QList>
#include <QString>
#include <map>
#include <vector>

class CFigureTable {
public:
    // One run's `value` of `quantity` (e.g. "wall ms") for case `row`.
    void Add(const QString& row, const QString& quantity, double value);
    // The median over the runs, or 0 when there were none.
    double Median(const QString& row, const QString& quantity) const;

    // Each case on a line, in the order first added: each quantity's median
    // and, in brackets, the least and the most.
    void Print() const;

    // A goal: `value` (a ratio, or an absolute figure) is at most `limit`.
    // Prints one line; false when the goal is missed. A value of 0 means the
    // figures were not taken, and is reported as such.
    bool Goal(const QString& label, double value, double limit, const char* unit = "x");

    // How many goals were missed, and how many judged.
    int Missed() const { return m_nMissed; }
    int Judged() const { return m_nJudged; }

private:
    QList<QString> m_rows;
    std::map<QString, QList<QString>> m_quantities;
    std::map<std::pair<QString, QString>, std::vector<double>> m_values;
    int m_nMissed = 0;
    int m_nJudged = 0;
};
