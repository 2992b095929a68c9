#pragma once
// The X display the window runs are measured on: the one DISPLAY names, or
// an Xvfb of the benchmark's own, ended with it.

#include <QProcess>
#include <QString>

class CVirtualDisplay {
public:
    CVirtualDisplay() = default;
    ~CVirtualDisplay();
    CVirtualDisplay(const CVirtualDisplay&) = delete;
    CVirtualDisplay& operator=(const CVirtualDisplay&) = delete;

    // Uses `given` when it is not empty, else starts Xvfb; the text of what
    // went wrong, or empty.
    QString Open(const QString& given);
    // ":N", once open.
    QString Name() const { return m_name; }
    // Whether the display is the benchmark's own Xvfb.
    bool IsOwn() const { return m_xvfb.state() != QProcess::NotRunning; }

private:
    QProcess m_xvfb;
    QString m_name;
};
