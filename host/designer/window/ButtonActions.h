#pragma once
// The direct edits of the bar's buttons, outside the window that offers
// them: each takes the window it reports to, the document it changes and the
// view whose selection follows the button. Indexes are as the bar shows
// them; each edit is one undo step, and says what it did in the status bar.

#include <QString>

class CDesignDocument;
class CDesignView;
class QMainWindow;

namespace ButtonActions {

bool EditButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int index);
bool DeleteButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int index);
bool MoveButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int from,
                int to);
bool RenameButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int index,
                  const QString& text);
bool DuplicateButton(QMainWindow& window, CDesignDocument& document, CDesignView& view, int index);
// Button Properties for a new button at the end.
bool AddButton(QMainWindow& window, CDesignDocument& document, CDesignView& view);

}  // namespace ButtonActions
