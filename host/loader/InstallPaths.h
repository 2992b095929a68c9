#pragma once
// Where the program finds its module, the module's guide and the files
// publishing hands to a site, all relative to the program's own folder, so
// that an installed tree works wherever it is put:
//
//   PREFIX/bin/pagewright
//   PREFIX/lib/pagewright/modules/Arbelon.upgx, Arbelon.pdf
//   PREFIX/lib/pagewright/pagedock.so (the design window's browser engine)
//   PREFIX/share/pagewright/jquery/..., font-awesome/...
//
// The build tree keeps the module beside the program and takes the shared
// files from the npm packages it was built with.

#include <QString>

// The module file: beside the program when it is there (the build tree),
// else in the installed tree's module folder. When neither exists, the
// installed tree's path if the program lies in one, else the path beside.
QString FindModuleFile(const QString& programDir);

// The library of the design window's page dock: beside the program (the
// build tree's program), else the installed tree's, else `buildFallback`
// (the build tree's, for its tests and benchmarks).
QString FindPageDockLibrary(const QString& programDir, const QString& buildFallback);

// The user guide that belongs to a module: the same folder and name, ending
// in ".pdf".
QString GuideFileFor(const QString& modulePath);

// The folder holding jquery/ and font-awesome/ as npm lays them out:
// PREFIX/share/pagewright in an installed tree, else `buildFallback`. An
// installed tree never falls back, so a broken one fails instead of quietly
// reading the build machine's files.
QString FindSharedFiles(const QString& programDir, const QString& buildFallback);

// True when the program lies in an installed tree: PREFIX/lib/pagewright/
// modules exists beside its folder.
bool IsInstalledTree(const QString& programDir);
