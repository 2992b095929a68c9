#include "core/PagewrightExtension.h"

// Placeholder until link resolution lands.
void CPagewrightExtension::MenuChanged() {
    m_bUrlIndexValid = false;
}
const std::vector<CMenuItem*>& CPagewrightExtension::UrlIndex() {
    return m_urlIndex;
}
int CPagewrightExtension::GetURLCount() {
    return 0;
}
CString CPagewrightExtension::GetURL(int) {
    return {};
}
void CPagewrightExtension::SetURL(int, LPCWSTR) {}
CString CPagewrightExtension::GetRealURL(LPCWSTR address) {
    return FromWide(address);
}
int CPagewrightExtension::GetURLCountMenu(CMenuItem*) {
    return 0;
}
CMenuItem* CPagewrightExtension::GetMenuItem(int, int&, CMenuItem*) {
    return nullptr;
}
CString CPagewrightExtension::GetPublishSubFolder(LPCWSTR) {
    return {};
}
