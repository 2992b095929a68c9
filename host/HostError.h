#pragma once
// The one kind of failure the host program reports: a single line for
// standard error and the exit status that goes with it.

#include <QString>
#include <exception>

// An error is one line on standard error, whatever the file names or JSON
// keys it quotes hold: control characters (C0, DEL and C1, whose U+009B
// starts a terminal sequence as ESC "[" does) are shown escaped.
inline QString OneLine(const QString& text) {
    QString line;
    line.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\n') {
            line += QStringLiteral("\\n");
        } else if (c == u'\r') {
            line += QStringLiteral("\\r");
        } else if (c.unicode() < 0x20 || (c.unicode() >= 0x7F && c.unicode() <= 0x9F)) {
            line += QStringLiteral("\\x%1").arg(c.unicode(), 2, 16, QLatin1Char('0'));
        } else {
            line += c;
        }
    }
    return line;
}

class CHostError : public std::exception {
public:
    // Exit status 1: the input or the environment is wrong.
    static constexpr int kFailure = 1;
    // Exit status 2: the command line is wrong.
    static constexpr int kUsage = 2;

    explicit CHostError(QString message, int exitCode = kFailure)
        : m_strMessage(OneLine(message)), m_nExitCode(exitCode) {}

    const char* what() const noexcept override { return "pagewright error"; }
    const QString& Message() const { return m_strMessage; }
    int ExitCode() const { return m_nExitCode; }

private:
    QString m_strMessage;
    int m_nExitCode;
};

// A wrong command line; the message names the option or argument.
inline CHostError UsageError(const QString& message) {
    return CHostError(message, CHostError::kUsage);
}

// Inside a catch block: the one line "pagewright: ..." for the failure being
// handled, a CHostError's message, "out of memory" or another exception's
// text. Anything else is rethrown.
QString CurrentFailureLine();

// One file a command could not write or read, as it reports each:
// "pagewright: error: PATH: why".
inline QString FileFailureLine(const QString& failure) {
    return QStringLiteral("pagewright: error: ") + OneLine(failure);
}
