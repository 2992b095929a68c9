#include "core/PagewrightExtension.h"

// Placeholder until the markup generator lands.
CString CPagewrightExtension::GetHtml(LPCWSTR) {
    return {};
}
