#pragma once
// The design view as a screen reader sees it: a list whose items are the
// buttons the bar painted, each named by its caption, selectable, and
// focused while it is selected in the focused view.

#include <QList>

class CDesignView;

// Makes every design view answer with its buttons; once is enough.
void InstallDesignViewAccessible();

// What the view tells a screen reader, when one listens.
void TellButtonCountChanged(CDesignView& view, int before);
void TellButtonsRenamed(CDesignView& view, const QList<int>& indices);
void TellSelectionChanged(CDesignView& view, int before, int now);
// The view took the focus: the selected button has it.
void TellButtonFocus(CDesignView& view);
