#pragma once

#include "entities/device/DeviceTestSupport.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "appcommon/CDeviceUtil.h"
#include "appcommon/CFasUtil.h"
#include "common/drawing/CBlockUtil.h"
#include "common/drawing/CDwgScaleUtil.h"
#include "host/database/entities/BlockReference.h"
#include "host/database/entities/Circle.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/ResourceScope.h"
#include "host/ui/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

// A drawing with device entities (a circle of radius 100 as their symbol),
// the numbering dialogs as the suite's resources, and a settings file that
// starts empty and is given back as it was.
class NumberingTest : public DeviceEntityTest {
protected:
    void SetUp() override
    {
        DeviceEntityTest::SetUp();
        const char* source = std::getenv("WCS_SOURCE_DIR");
        cad::Resources::instance().unload(cad::thisModuleResources());
        ASSERT_TRUE(cad::Resources::instance().loadFile(
            cad::thisModuleResources(),
            std::filesystem::path(source ? source : ".") /
                "resources/OstrelWeakCurrentPlane_x64/OstrelWeakCurrentPlane_x64.i26number.rc.json"));
        ini_ = cad::fsPath(CAppDirectoryUtility::GetIniFilePath());
        appConfig_ = ini_.parent_path() / "AppConfig.ini";
        savedIni_ = Saved(ini_);
        savedAppConfig_ = Saved(appConfig_);
        std::filesystem::remove(ini_);
        symbol_ = CBlockUtil::AddBlockDef(L"设备符号", {new cad::Circle({0, 0, 0}, cad::Vector3d::kZAxis, 100.0)}, db());
        if (withScale_)
            CDwgScaleUtil::SetScale(100, 100, db());
    }
    void TearDown() override
    {
        Restore(ini_, savedIni_);
        Restore(appConfig_, savedAppConfig_);
        cad::Resources::instance().unload(cad::thisModuleResources());
        DeviceEntityTest::TearDown();
    }

    // A device entity holding one device at position 1.
    cad::ObjectId AddDevice(const cad::Point3d& position, const std::wstring& name = L"感烟探测器",
                            const CDeviceNumber& number = CDeviceNumber(), int subSystem = 1, int type = 5)
    {
        CDevice device;
        device.Name = name;
        device.number = number;
        device.SubSystemID = subSystem;
        device.DeviceTypeID = type;
        auto* entity = new OstrelRDDevice();
        entity->Set(symbol_, position, cad::Scale3d(1.0), 0.0);
        entity->SetDevices(std::vector<CDevice>{device});
        return add(entity);
    }
    // A FAS controller (type 1) numbered "C" + number with the loops.
    cad::ObjectId AddController(const cad::Point3d& position, int number, const std::vector<std::wstring>& loops)
    {
        const cad::ObjectId id = AddDevice(position, L"火灾报警控制器", CDeviceNumber(L"C", number, 1, L""), 1, 1);
        std::vector<CDeviceLoop> held;
        for (const std::wstring& name : loops) {
            CDeviceLoop loop;
            loop.deviceIdentity = Identity(id);
            loop.name = name;
            loop.type = L"Loop";
            held.push_back(loop);
        }
        EXPECT_TRUE(CFasUtil::SetDeviceLoops(Identity(id), held));
        return id;
    }
    // A block reference of the symbol, with a device record in XData unless
    // none is given.
    cad::ObjectId AddBlockDevice(const cad::Point3d& position, const CDevice* record)
    {
        const cad::ObjectId id = add(new cad::BlockReference(position, symbol_));
        if (record)
            CDeviceUtil::SetDeviceXDataById(id, *record);
        return id;
    }

    static CDeviceIdentity Identity(cad::ObjectId id) { return CDeviceIdentity(id.handle().toString(), 1); }
    static CDevice First(cad::ObjectId id)
    {
        CDevice device;
        EXPECT_TRUE(OstrelDeviceCollection::GetFirstDevice(id, device));
        return device;
    }
    static std::wstring NumberOf(cad::ObjectId id) { return First(id).number.ToString(); }
    // The sequence of the device on the controller's loop, -1 when not
    // linked there.
    static int SequenceOn(cad::ObjectId id, cad::ObjectId controller, const std::wstring& loop)
    {
        return First(id).GetLinkSequence(Identity(controller), loop);
    }
    static std::wstring Picks(std::initializer_list<cad::ObjectId> ids)
    {
        std::wstring line;
        for (const cad::ObjectId& id : ids)
            line += (line.empty() ? L"" : L" ") + pick(id);
        return line;
    }
    // The settings file as text (it is written in GBK).
    std::wstring IniText() const { return cad::fromAnsi(ReadFile(ini_)); }
    // Devices as plain block references from now on.
    void UseBlockDevices() const
    {
        std::ofstream(appConfig_, std::ios::binary) << "[AppConfig]\r\nUseBlockDevice=1\r\n";
    }

    cad::ObjectId symbol_;
    // The drawing gets the scale 1:100 (information and labels).
    bool withScale_ = true;

private:
    static void Restore(const std::filesystem::path& path, const std::optional<std::string>& bytes)
    {
        if (bytes)
            std::ofstream(path, std::ios::binary) << *bytes;
        else
            std::filesystem::remove(path);
    }
    static std::optional<std::string> Saved(const std::filesystem::path& path)
    {
        if (!std::filesystem::exists(path))
            return std::nullopt;
        return ReadFile(path);
    }
    static std::string ReadFile(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    std::filesystem::path ini_;
    std::filesystem::path appConfig_;
    std::optional<std::string> savedIni_;
    std::optional<std::string> savedAppConfig_;
};
