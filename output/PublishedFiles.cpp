#include "core/PagewrightExtension.h"

// Placeholder until scripts and published files land.
CString CPagewrightExtension::GetHeaderHtml() {
    return {};
}
CString CPagewrightExtension::GetDocumentReadyScript() {
    return {};
}
void CPagewrightExtension::IncludeResource(CStringArray&) {}
BOOL CPagewrightExtension::CopyFiles(LPCWSTR, LPCWSTR) {
    return TRUE;
}
CString CPagewrightExtension::PrepareImagesFolder(LPCWSTR, LPCWSTR) {
    return {};
}
