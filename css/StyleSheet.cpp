#include "core/PagewrightExtension.h"

// Placeholder until the style sheet lands.
CString CPagewrightExtension::GetCSS() {
    return {};
}
