#pragma once
// A small site of our own, handed to the object when no site structure is
// given, so that the link and page dialogs have folders, pages and
// bookmarks to offer.

#include <QString>

QString SampleSiteText();
