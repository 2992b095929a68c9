#pragma once
// What the link dialog's page field shows while no page is chosen; the page
// picker takes it as no name to look for.

#include <QString>

inline QString PagePrompt() {
    return QStringLiteral("Click 'Select' to choose a page");
}
