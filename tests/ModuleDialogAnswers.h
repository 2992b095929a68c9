#pragma once
// Dialogs of the module loaded from its file, answered as a user would.

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <utility>

// The module runs its dialogs in event loops of its own, beyond this
// process's modal seam: each is answered from a timer, top first and known
// by its caption. Any other, and any left at the deadline, is cancelled
// and noted, so nothing waits for a user.
class CModuleDialogAnswers {
public:
    using Answer = std::function<void(QDialog&)>;

    explicit CModuleDialogAnswers(QList<std::pair<QString, Answer>> answers)
        : m_answers(std::move(answers)) {
        m_deadline.start();
        m_timer.setInterval(5);
        QObject::connect(&m_timer, &QTimer::timeout, [this] { Poll(); });
        m_timer.start();
    }

    QStringList failures;
    qsizetype Pending() const { return m_answers.size(); }

private:
    void Poll() {
        auto* top = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (top == nullptr) {
            return;
        }
        const bool late = m_deadline.hasExpired(10000);
        if (!m_answers.isEmpty() && m_answers.first().first == top->windowTitle() && !late) {
            m_answers.takeFirst().second(*top);
        } else if (late || m_answers.isEmpty() || !m_expected.contains(top->windowTitle())) {
            failures << QStringLiteral("unexpected %1").arg(top->windowTitle());
            top->reject();
        }
    }

    QList<std::pair<QString, Answer>> m_answers;
    QStringList m_expected = [this] {
        QStringList titles;
        for (const auto& answer : m_answers) {
            titles << answer.first;
        }
        return titles;
    }();
    QElapsedTimer m_deadline;
    QTimer m_timer;
};
