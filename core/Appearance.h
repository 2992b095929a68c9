#pragma once
// The values of m_nAppearance and the families they belong to. The markup,
// the style sheet and the preview all decide by these.

enum EAppearance {
    kDefault = 0,
    kPills = 1,
    kPillsJustified = 2,
    kPillsStacked = 3,
    kTabs = 4,
    kTabsJustified = 5,
};

inline bool IsPills(int appearance) {
    return appearance == kPills || appearance == kPillsJustified || appearance == kPillsStacked;
}
inline bool IsTabs(int appearance) {
    return appearance == kTabs || appearance == kTabsJustified;
}
inline bool IsJustified(int appearance) {
    return appearance == kPillsJustified || appearance == kTabsJustified;
}
