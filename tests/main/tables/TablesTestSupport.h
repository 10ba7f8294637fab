#pragma once

#include "common/drawing/DrawingTestFixture.h"
#include "main/MainSettingsFile.h"

#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"

#include <filesystem>
#include <fstream>
#include <string>

// The settings and AppConfig.ini of the suite's application folder, cleared
// for every test; the suite's tests hold the folder alone.
inline void WriteLegendColumnSwitch(bool bOn)
{
    std::ofstream(MainSettingsPath().parent_path() / "AppConfig.ini", std::ios::trunc)
        << "[AppConfig]\r\nGcslTableLegendColumn=" << (bOn ? 1 : 0) << "\r\n";
}

// A drawing with the table classes registered and default settings.
class TablesDrawingTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        OstrelDwgTable::rxInit();
        OstrelDwgRegionTable::rxInit();
        cad::RxClass::buildClassHierarchy();
        WriteMainSettings(L"");
        WriteLegendColumnSwitch(false);
    }
    void TearDown() override
    {
        WriteMainSettings(L"");
        WriteLegendColumnSwitch(false);
        DrawingTest::TearDown();
    }
};
