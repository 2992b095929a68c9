/*
 * Properties passes the extension object and owner window to the function last registered through
 * SetPropertiesEditor.
 */
#include "core/PagewrightExtension.h"
#include "editor/PropertiesEditor.h"

namespace {

PropertiesEditor g_editor = nullptr;

}  // namespace

void SetPropertiesEditor(PropertiesEditor editor) {
    g_editor = editor;
}

void CPagewrightExtension::Properties(HWND owner) {
    if (g_editor) {
        g_editor(*this, owner);
    }
}
