#pragma once
// The user guide: a PDF file beside the module file, opened with the
// desktop's program for it.

#include "interface/Types.h"

// Opens the guide for the module holding this code (not the host program);
// a missing guide, or no program that opens it, is told in a message box.
void OpenHelpFile();

// The guide's path for a module file: ".pgx64", then ".pgx", then ".upgx"
// replaced by ".pdf" wherever they occur in the path, folders included.
CString HelpFileForModule(const CString& modulePath);

// The absolute path of the file (executable or loaded module) whose image
// holds `address`; empty when no loaded file does.
CString ModuleFileOf(const void* address);
