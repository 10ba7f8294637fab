#pragma once

#include "main/railsys/RailwayDrawingTestSupport.h"
#include "main/sysdwg/CZhsbXDataUtil.h"

#include "appcommon/CAppDirectoryUtility.h"
#include "common/drawing/CRecordingPen.h"
#include "common/drawing/CXDataUtil.h"
#include "common/geometry/CPolylineUtil.h"
#include "host/database/entities/Polyline.h"
#include "host/platform/Path.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The access-control drawings' test drawing: the railway test drawing with
// combined-device drawings written into the library folder of the test's
// application folder (one file per test, removed afterwards) and the
// readers of what the layouts draw into a recording pen, the copies of the
// combined-device drawings included.
class MenJinDrawingTest : public RailwayDrawingTest {
protected:
    void TearDown() override
    {
        for (const std::filesystem::path& file : files_)
            std::filesystem::remove(file);
        files_.clear();
        RailwayDrawingTest::TearDown();
    }

    // A combined-device drawing: a box from (0, -h/2) to (w, h/2) and a
    // marked circle of radius 50 at each marker's point. Its file name,
    // unique to the test.
    std::wstring combinedDrawing(const std::wstring& name, double w, double h,
                                 const std::map<std::wstring, cad::Point3d>& markers)
    {
        const std::filesystem::path folder = cad::fsPath(CAppDirectoryUtility::GetBlockDirectory() + L"组合设备");
        std::filesystem::create_directories(folder);
        const std::wstring file =
            cad::fromAnsi(::testing::UnitTest::GetInstance()->current_test_info()->name()) + L"-" + name + L".dxf";
        cad::Database drawing(true, false);
        addToModelSpace(&drawing, CPolylineUtil::New2dRectangle({0, -h / 2}, {w, h / 2}, 0.0));
        CXDataUtil::RegApp(&drawing, CZhsbXDataUtil::GetAppName());
        for (const auto& [marker, at] : markers) {
            const cad::ObjectId id = addToModelSpace(&drawing, new cad::Circle(at, cad::Vector3d::kZAxis, 50));
            EXPECT_TRUE(CZhsbXDataUtil::SetValue(id, marker));
        }
        files_.push_back(folder / cad::fsPath(file));
        EXPECT_EQ(drawing.saveAs(cad::fromFsPath(files_.back())), cad::Status::ok);
        return file;
    }

    // Gives the placed device the combined-device drawing ("file*block").
    void useCombined(const Placed& placed, const std::wstring& file)
    {
        CDevice device = placed.identity.GetDevice();
        device.properties.emplace_back(L"组合设备", 0, file + L"*组合");
        ASSERT_TRUE(OstrelDeviceCollection::SetDevice(device));
    }

    // The open and closed polylines the layout drew, in drawing order.
    static std::vector<cad::Point3dArray> polylines(const CRecordingPen& pen)
    {
        std::vector<cad::Point3dArray> found;
        for (const cad::Polyline* polyline : pen.OfType<cad::Polyline>()) {
            cad::Point3dArray points;
            CPolylineUtil::GetVerts(polyline, points);
            found.push_back(points);
        }
        return found;
    }
    static bool hasPolyline(const CRecordingPen& pen, const cad::Point3dArray& expected)
    {
        const auto all = polylines(pen);
        return std::any_of(all.begin(), all.end(), [&](const cad::Point3dArray& points) {
            return points.size() == expected.size() &&
                   std::equal(points.begin(), points.end(), expected.begin(),
                              [](const cad::Point3d& a, const cad::Point3d& b) { return a.isEqualTo(b); });
        });
    }
    // The named rectangles the layout drew, in drawing order.
    static std::vector<Box> boxesOf(const CRecordingPen& pen)
    {
        std::vector<Box> found;
        for (const OstrelDeviceRect* box : pen.OfType<OstrelDeviceRect>())
            found.push_back({box->GetName(), box->GetBasePoint(), box->GetWidth(), box->GetHeight()});
        return found;
    }
    // The entities still carrying a marker.
    std::size_t markedEntities() const
    {
        std::size_t count = 0;
        for (const cad::ObjectId& id : CDwgDatabaseUtil::GetAllEntityIds(nullptr, db())) {
            std::wstring marker;
            count += CZhsbXDataUtil::GetValue(id, marker) ? 1 : 0;
        }
        return count;
    }
    // Where the layout copied each combined-device drawing (the origin of
    // its file), in drawing order.
    static std::vector<cad::Point3d> copyOrigins(const CRecordingPen& pen)
    {
        std::vector<cad::Point3d> found;
        for (const CRecordingPen::Copied& copied : pen.Copies())
            found.push_back(cad::Point3d::kOrigin + copied.copy->Transform().translationPart());
        return found;
    }
    // The entities of a copy the drawing keeps, those still carrying a
    // marker counted apart.
    struct Kept {
        std::size_t entities = 0;
        std::size_t markers = 0;
    };
    static Kept kept(const CDrawingCopy& copy)
    {
        Kept found;
        for (const cad::Entity* entity : copy.Entities()) {
            if (copy.IsDropped(entity))
                continue;
            std::wstring marker;
            ++found.entities;
            found.markers += CZhsbXDataUtil::GetValueFromObject(entity, marker) ? 1 : 0;
        }
        return found;
    }
    // Every copy keeps its picture (the box) and none of its markers.
    static void expectOnlyTheBoxesKept(const CRecordingPen& pen)
    {
        for (std::size_t i = 0; i < pen.Copies().size(); ++i) {
            const Kept copy = kept(*pen.Copies()[i].copy);
            EXPECT_EQ(copy.entities, 1u) << i;
            EXPECT_EQ(copy.markers, 0u) << i;
        }
    }
    // The labels by their texts ("upper|upper / lower"), with their places.
    static std::map<std::wstring, cad::Point3d> labelsByText(const CRecordingPen& pen)
    {
        const auto joined = [](const std::vector<CDimensionItem>& items) {
            std::wstring lines;
            for (const CDimensionItem& item : items)
                lines += (lines.empty() ? L"" : L"|") + item.GetText();
            return lines;
        };
        std::map<std::wstring, cad::Point3d> found;
        for (const OstrelWcDimension* label : pen.OfType<OstrelWcDimension>()) {
            std::vector<CDimensionItem> upper, lower;
            label->GetAllDimensionItems(upper, lower);
            found[joined(upper) + (lower.empty() ? L"" : L" / " + joined(lower))] = label->GetSatrtPoint();
        }
        return found;
    }

    std::vector<std::filesystem::path> files_;
};
