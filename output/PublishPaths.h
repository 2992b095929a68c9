#pragma once
// Splitting of the stored file-link paths. Stored links carry Windows paths
// with backslashes; links made on this platform carry absolute POSIX paths.

#include "interface/Types.h"

// The scheme a file link begins with.
inline constexpr char16_t kFileLinkScheme[] = u"file://";

// True for a link to a local file: an address that begins with "file://",
// in any letter case. Any other address is a web address, whatever its query
// or fragment holds, and is published as it is.
bool IsFileLink(const CString& address);

// The local path of a file link: the text after its "file://". Empty for
// any other address.
CString FileLinkPath(const CString& address);

// The system folder ("/proc", "/sys" or "/dev") a linked source lies in,
// judged by its absolute, clean path and by the file a link there leads to;
// empty when it lies in none. Such files are never published.
CString SystemFolderOf(const CString& sourcePath);

// The extension of the last path component, from its last "." on (the dot
// included); components end at "\\" or "/". Empty when there is none.
CString FileExtension(const CString& path);

// The file name a linked file is published under: the text after the last
// backslash, or for an absolute POSIX path without backslashes the text after
// the last "/"; otherwise the whole text.
CString LinkedFileName(const CString& sourcePath);
