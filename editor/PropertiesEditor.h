#pragma once
// Who opens the property editor. The editor is Qt Widgets code, while the
// extension object is plain logic that tests and fuzzers link without a
// display; so the widgets half registers itself when the module loads, and
// until then Properties changes nothing.

#include "interface/PagewrightExtension.h"

class CPagewrightExtension;

using PropertiesEditor = void (*)(CPagewrightExtension& object, HWND owner);
void SetPropertiesEditor(PropertiesEditor editor);
