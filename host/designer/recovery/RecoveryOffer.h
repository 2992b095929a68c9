#pragma once
// At start, the work windows left unsaved when the program was killed or
// crashed: each copy is offered in turn, newest first, as a question of its
// own (Restore, Discard) until one is restored into the window.

#include <QString>

class CDesignWindow;
class CLeftBehindCopy;
class QWidget;

// Started on `project`, the copies of that project; started without one,
// every copy, whichever project it belongs to, since a program started from
// the desktop has no project to name.
void OfferLeftBehindWork(CDesignWindow& window, const QString& project);

enum class ERecoveryAnswer { kRestore, kDiscard, kUndecided };
// The question about one copy: what it holds, when it was written.
ERecoveryAnswer AskAboutCopy(const CLeftBehindCopy& copy, QWidget* owner);
