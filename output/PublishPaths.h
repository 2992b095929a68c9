#pragma once
// Splitting of the stored file-link paths. Stored links carry Windows paths
// with backslashes; links made on this platform carry absolute POSIX paths.

#include "platform/Types.h"

// The extension of the last path component, from its last "." on (the dot
// included); components end at "\\" or "/". Empty when there is none.
CString FileExtension(const CString& path);

// The file name a linked file is published under: the text after the last
// backslash, or for an absolute POSIX path without backslashes the text after
// the last "/"; otherwise the whole text.
CString LinkedFileName(const CString& sourcePath);
