#pragma once
// The heap's high-water mark, counted by the program's own malloc, calloc,
// realloc and free (which hand on to the C library's): what a piece of work
// needed at its worst, not only what it keeps. Link HeapPeak.cpp into a
// benchmark program to have it.

#include <cstddef>

// Starts a new high-water mark at the bytes in use now.
void ResetHeapPeak();

// The most bytes in use since the last reset, above what was in use then.
std::size_t HeapPeakSinceReset();
