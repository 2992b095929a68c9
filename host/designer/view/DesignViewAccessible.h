#pragma once
// The design view as a screen reader sees it: a list whose items are the
// buttons the bar painted, each named by its caption, selectable, and
// focused while it is selected in the focused view.

#include <QList>

class CDesignView;

// Makes `view` answer a screen reader with its buttons, from its
// construction to its destruction.
void RegisterDesignView(CDesignView& view);
void UnregisterDesignView(CDesignView& view);

// What the view tells a screen reader, when one listens.
void TellButtonCountChanged(CDesignView& view, int before);
void TellButtonsRenamed(CDesignView& view, const QList<int>& indices);
void TellSelectionChanged(CDesignView& view, int before, int now);
// The view took the focus: the selected button has it.
void TellButtonFocus(CDesignView& view);
