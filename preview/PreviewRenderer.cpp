#include "core/PagewrightExtension.h"

// Placeholder until the preview lands.
void CPagewrightExtension::Draw(HDC, const RECT*) {}
void CPagewrightExtension::GetMinimumSize(int& width, int& height) {
    width = 10;
    height = 10;
}
