#pragma once

#include "common/drawing/DrawingTestFixture.h"
#include "entities/tray/TrayDrawRecorder.h"

#include "entities/device/OstrelCable.h"
#include "entities/device/OstrelCablePath.h"
#include "entities/device/OstrelNodeLinkTree.h"
#include "entities/device/OstrelSmartCable.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/database/Database.h"
#include "host/filer/MemoryFiler.h"
#include "host/platform/CodePage.h"

#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

// Coordinates the entities compute exactly, up to rounding.
inline const cad::Tol kCableTol(1e-9, 1e-9);

// A drawing as the current document with the cable and label classes
// registered, and the ways their records travel: the binary filer and a
// drawing file.
class CableEntityTest : public DrawingTest {
protected:
    void SetUp() override
    {
        DrawingTest::SetUp();
        OstrelCable::rxInit();
        OstrelCablePath::rxInit();
        OstrelSmartCable::rxInit();
        OstrelNodeLinkTree::rxInit();
        OstrelWcDimension::rxInit();
        cad::RxClass::buildClassHierarchy();
    }

    // The entity's own items as a drawing file carries them.
    static cad::FilerItems FiledItems(const cad::Entity& entity)
    {
        cad::MemoryFiler filer(cad::FilerType::file);
        EXPECT_EQ(entity.dwgOutFields(&filer), cad::Status::ok);
        return filer.takeItems();
    }
    static std::vector<cad::FilerItemType> ItemTypes(const cad::FilerItems& items)
    {
        std::vector<cad::FilerItemType> types;
        for (const cad::FilerItem& item : items)
            types.push_back(item.type);
        return types;
    }
    // Reads the items into the entity as a drawing file hands them over.
    static cad::Status ReadItems(cad::Entity& entity, const cad::FilerItems& items)
    {
        cad::MemoryFiler filer(cad::FilerType::file);
        cad::replayFilerItems(&filer, items);
        filer.rewind();
        return entity.dwgInFields(&filer);
    }
    // A record of version 2 stays a proxy; one of version 0 holds nothing of
    // the class, whose fields keep a new object's values.
    template <class T> static void ExpectVersionsReadAsTheyShould(const cad::FilerItems& items)
    {
        cad::FilerItems newer = items;
        newer[0].value = std::uint64_t{2};
        T proxy;
        EXPECT_EQ(ReadItems(proxy, newer), cad::Status::makeMeProxy);
        cad::FilerItems older = items;
        older[0].value = std::uint64_t{0};
        T plain;
        EXPECT_EQ(ReadItems(plain, older), cad::Status::ok);
        EXPECT_EQ(FiledItems(plain), FiledItems(T()));
    }
    static cad::Point3dArray Grips(const cad::Entity& entity)
    {
        cad::Point3dArray grips;
        EXPECT_EQ(entity.getGripPoints(grips), cad::Status::ok);
        return grips;
    }
    // A copy through the binary filer as the host's clones make it.
    template <class T> static std::unique_ptr<T> Copied(const T& entity)
    {
        cad::MemoryFiler filer(cad::FilerType::copy);
        EXPECT_EQ(entity.dwgOutFields(&filer), cad::Status::ok);
        filer.rewind();
        auto copy = std::make_unique<T>();
        EXPECT_EQ(copy->dwgInFields(&filer), cad::Status::ok);
        return copy;
    }

    // The drawing saved to a file and read into a new database.
    std::unique_ptr<cad::Database> SavedAndReopened()
    {
        const std::filesystem::path folder =
            std::filesystem::temp_directory_path() / ("cable-entities-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        const std::wstring path = cad::fromUtf8((folder / "reopened.dxf").string());
        EXPECT_EQ(db()->saveAs(path), cad::Status::ok);
        auto reopened = std::make_unique<cad::Database>(false, true);
        EXPECT_EQ(reopened->readDwgFile(path), cad::Status::ok);
        std::filesystem::remove_all(folder);
        return reopened;
    }
    static cad::ObjectId SameHandleIn(cad::Database* database, cad::ObjectId id)
    {
        return database->idOf(id.handle());
    }
};
