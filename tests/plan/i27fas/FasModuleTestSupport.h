#pragma once

#include "appcommon/DeviceDrawingTestSupport.h"

#include "appcommon/AppCommonGlobals.h"
#include "appcommon/CMkUtil.h"
#include "common/base/BaseTestSupport.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"
#include "host/ui/UiDriver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

// Module boxes and the devices wired to them on a drawing of their own, with
// a copy of the staged project database (its FAS module kinds
// I-1-O-0,I-0-O-1,I-1-O-1,I-2-O-2 and its library of controlled devices) and
// the dialogs of the FAS module editors.
class FasModuleTest : public DeviceDrawingTest {
protected:
    void SetUp() override
    {
        DeviceDrawingTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        const char* app = std::getenv("WCS_APP_DIR");
        ASSERT_NE(app, nullptr);
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            cad::thisModuleResources(), std::filesystem::path(source ? source : ".") / "resources" /
                                            "OstrelWeakCurrentPlane_x64" /
                                            "OstrelWeakCurrentPlane_x64.i27fas.rc.json"));
        m_copy = std::filesystem::temp_directory_path() / ("fas-modules-" + std::to_string(::getpid()) + ".db");
        std::filesystem::copy_file(std::filesystem::path(app) / "Database" / "WeakCurrent.db", m_copy,
                                   std::filesystem::copy_options::overwrite_existing);
        m_previousDatabase = g_strDatabasePath;
        g_strDatabasePath = cad::fromFsPath(m_copy);
    }
    void TearDown() override
    {
        g_strDatabasePath = m_previousDatabase;
        std::filesystem::remove(m_copy);
        DeviceDrawingTest::TearDown();
    }

    // A device entity of the type at x; with a prefix, numbered.
    CDeviceIdentity Place(const std::wstring& name, int type, double x, const std::wstring& prefix = L"",
                          int number = 0)
    {
        const CDeviceIdentity identity = AddDevice(name, 1, type, {x, 0, 0});
        if (!prefix.empty()) {
            CDevice device = Held(identity);
            device.number = CDeviceNumber(prefix, number, 2, L"");
            Store(device);
        }
        return identity;
    }

    // "loop:sequence" of every link the device holds to the parent.
    static std::vector<std::wstring> LinksTo(const CDeviceIdentity& child, const CDeviceIdentity& parent)
    {
        std::vector<std::wstring> links;
        for (const CDeviceLink& link : Held(child).deviceLinks)
            if (link.parentDeviceIdentity == parent)
                links.push_back(link.parentSubDeviceName + L":" + std::to_wstring(link.sequence));
        return links;
    }

    // "name(DI,DO)=quantity" of the box's module entries.
    static std::vector<std::wstring> ModuleEntries(const CDeviceIdentity& box)
    {
        std::vector<CMk> entries;
        std::vector<std::wstring> texts;
        if (!CMkUtil::GetModuleListById(box.GetObjectId(), entries))
            return texts;
        for (const CMk& entry : entries) {
            std::wstring text = entry.name + L"(";
            for (std::size_t i = 0; i < entry.portCounts.size(); ++i)
                text += (i ? L"," : L"") + std::to_wstring(entry.portCounts[i]);
            texts.push_back(text + L")=" + std::to_wstring(entry.quantity));
        }
        return texts;
    }

    static std::wstring Pick(const CDeviceIdentity& device) { return L"#" + device.GetEntityHandle(); }

    static int UiFailures() { return cad::UiDriver::current().failures(); }

private:
    std::filesystem::path m_copy;
    std::wstring m_previousDatabase;
};
