#include "core/PagewrightExtension.h"
#include "platform/Archive.h"

void CPagewrightExtension::Serialize(CArchive&) {}
