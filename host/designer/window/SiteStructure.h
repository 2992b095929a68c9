#pragma once
// The site structure file the window was given (File > Site Structure...,
// and --site at start). A file with faults is refused with them all, each
// with its line and column as `pagewright site` names them; while a refusal
// stands the window keeps the structure it had and publishes nothing.

#include <QString>
#include <optional>

class QMainWindow;

class CSiteStructure {
public:
    // The text of the file at `path`, to be set on the document; none when
    // it was refused (said in a message and the status bar) or not read at
    // all (shown as any failure to read a file).
    std::optional<QString> Load(QMainWindow& window, const QString& path);
    // Says so and answers true while a refused file stands.
    bool Refused(QMainWindow& window) const;
    bool IsRefused() const { return m_refusal.has_value(); }

private:
    // The line counting the faults, and the faults themselves.
    struct CRefusal {
        QString summary;
        QString faults;
    };
    std::optional<CRefusal> m_refusal;
};
