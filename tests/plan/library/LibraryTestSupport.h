#pragma once

#include "appcommon/ScriptedModuleTest.h"
#include "appcommon/projectdb/SchemaDatabaseTest.h"

// A test of the library's dialogs and procedures on a project database of
// its own, with the module's resources current and a script answering the
// dialogs and message boxes.
class LibraryTest : public ScriptedModuleTest<SchemaDatabaseTest> {
protected:
    LibraryTest() : ScriptedModuleTest(L"OstrelWeakCurrentPlane_x64") {}
};
