#include "core/PagewrightExtension.h"

// The property editor is not built yet: opening it changes nothing.
void CPagewrightExtension::Properties(HWND) {}
