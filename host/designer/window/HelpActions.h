#pragma once
// Help > User Guide and About, for the window they report to and the
// document whose module they describe.

class CDesignDocument;
class QMainWindow;

namespace HelpActions {

// The guide installed beside the module, in the desktop's viewer.
bool OpenUserGuide(QMainWindow& window, CDesignDocument& document);
// The program's version and the module's, which are released apart.
void ShowAbout(QMainWindow& window, CDesignDocument& document);

}  // namespace HelpActions
