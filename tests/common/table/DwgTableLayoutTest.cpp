// The table's sizing, parts, drawing extents and filing in a drawing file.

#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"

#include "common/drawing/CTextUtil.h"
#include "common/drawing/CWorldDrawUtil.h"
#include "common/geometry/CMathUtil.h"

#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/Polyline.h"
#include "host/geometry/Extents3d.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

namespace {

class DwgTableLayoutTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        OstrelDwgTable::rxInit();
        OstrelDwgRegionTable::rxInit();
        cad::RxClass::buildClassHierarchy();
        db_ = std::make_unique<cad::Database>();
        cad::setWorkingDatabase(db_.get());
    }
    void TearDown() override
    {
        cad::setWorkingDatabase(nullptr);
        std::error_code ec;
        std::filesystem::remove(file_, ec);
    }
    // A table of texts, one row per list, text height 5.
    static std::unique_ptr<OstrelDwgRegionTable> table(const std::vector<std::vector<std::wstring>>& rows)
    {
        auto made = std::make_unique<OstrelDwgRegionTable>();
        made->SetRowColumnCount(static_cast<int>(rows.size()), static_cast<int>(rows.front().size()));
        for (std::size_t r = 0; r < rows.size(); ++r)
            for (std::size_t c = 0; c < rows[r].size(); ++c)
                made->SetCellText(static_cast<int>(r), static_cast<int>(c), rows[r][c]);
        made->SetConstantTextHeight(5.0);
        made->SetConstantWidthFactor(0.7);
        return made;
    }
    cad::ObjectId post(OstrelDwgTable* entity) const
    {
        cad::ObjectGuard<cad::BlockTableRecord> space(db_->modelSpaceId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(space->appendEntity(id, entity), cad::Status::ok);
        entity->close();
        return id;
    }
    static double lineHeight(const std::wstring& text)
    {
        double width = 0.0;
        double height = 0.0;
        CTextUtil::GetTextHeightAndWidth(text.c_str(), 5.0, 0.7, cad::ObjectId(), width, height);
        return height;
    }

    std::unique_ptr<cad::Database> db_;
    std::filesystem::path file_ =
        std::filesystem::temp_directory_path() / ("wcs-table-" + std::to_string(::getpid()) + ".dxf");
};

TEST_F(DwgTableLayoutTest, AutoSizeFitsFreeRowsAndColumnsToTheirTexts)
{
    auto made = table({{L"序号", L"图纸名称"}, {L"1", L"封面\n第二行"}, {L"", L""}});
    made->SetColumnWidth(0, 40.0);
    made->AutoSize(true, true);
    // One line: its height and two margins of 0.3 h; two lines add a gap of 0.3 h.
    EXPECT_NEAR(made->GetRowHeight(0), lineHeight(L"序号") + 3.0, 1e-9);
    EXPECT_NEAR(made->GetRowHeight(1), 2 * lineHeight(L"1") + 1.5 + 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(made->GetRowHeight(2), 0.0) << "a row of empty cells";
    EXPECT_DOUBLE_EQ(made->GetColumnWidth(0), 40.0) << "a fixed column keeps its width";
    const double widest = CWorldDrawUtil::GetTextMinWidth(L"图纸名称", cad::ObjectId(), 5.0, 0.7, 0.25) + 3.0;
    EXPECT_DOUBLE_EQ(made->GetColumnWidth(1), CMathUtil::Round(widest + 0.001, 3));
}

TEST_F(DwgTableLayoutTest, RowsAloneBreakTextsToTheColumnWidth)
{
    auto made = table({{L"一二三四五六七八九十"}});
    made->SetColumnWidth(0, CWorldDrawUtil::GetTextMinWidth(L"一二三", cad::ObjectId(), 5.0, 0.7, 0.25) + 3.1);
    made->AutoSize(true, false);
    EXPECT_EQ(made->GetCellText(0, 0), L"一二三\n四五六\n七八九\n十");
    EXPECT_NEAR(made->GetRowHeight(0), 4 * lineHeight(L"一") + 3 * 1.5 + 3.0, 1e-9);
}

TEST_F(DwgTableLayoutTest, PartsStandSideBySideWithTheTitleRepeated)
{
    std::vector<std::vector<std::wstring>> rows(11, {L"a", L"b"});
    auto made = table(rows);
    made->SetFenlanCount(2);
    EXPECT_DOUBLE_EQ(made->GetTableSumWidth(), 2 * 60.0);
    EXPECT_DOUBLE_EQ(made->GetTableSumHeight(), 6 * 10.0);
    made->SetFenlanCount(0);
    EXPECT_DOUBLE_EQ(made->GetTableSumHeight(), 0.0);
}

TEST_F(DwgTableLayoutTest, DrawnTableCoversItsCellsBelowTheInsertPoint)
{
    auto made = table({{L"序号", L"图纸名称"}, {L"1", L"封面"}});
    made->SetInsertPoint(cad::Point3d(100, 200, 0));
    const cad::ObjectId id = post(made.release());
    cad::ObjectGuard<OstrelDwgTable> posted(id, cad::OpenMode::forRead);
    cad::Extents3d extents;
    ASSERT_EQ(posted->getGeomExtents(extents), cad::Status::ok);
    EXPECT_NEAR(extents.minPoint().x, 100, 1e-6);
    EXPECT_NEAR(extents.maxPoint().x, 160, 1e-6);
    EXPECT_NEAR(extents.maxPoint().y, 200, 1e-6);
    EXPECT_NEAR(extents.minPoint().y, 180, 1e-6);
}

TEST_F(DwgTableLayoutTest, TablesSurviveSavingAndReading)
{
    auto made = table({{L"序号", L"图纸名称"}, {L"2", L"平面图"}});
    made->MergeCell(0, 0, 1, 2);
    made->SetCellHorAlignment(1, 1, CTableCell::kRightAlignment);
    made->SetRowHeight(1, 12.5);
    made->SetName(L"图纸目录");
    made->SetRotation(0.5);
    made->SetTitleRowCount(1);
    made->SetFenlanCount(1);
    made->SetRegion({{0, 0}, {10, 0}, {10, 10}}, {0, 0.5, 0});
    made->SetShowRegion(true);
    made->SetInsertPoint(cad::Point3d(5, 6, 0));
    post(made.release());
    ASSERT_EQ(db_->saveAs(file_.wstring()), cad::Status::ok);

    cad::Database read(false, true);
    ASSERT_EQ(read.readDwgFile(file_.wstring()), cad::Status::ok);
    cad::ObjectGuard<cad::BlockTableRecord> space(read.modelSpaceId(), cad::OpenMode::forRead);
    const cad::ObjectIdArray ids = space->entityIds();
    ASSERT_EQ(ids.size(), 1u);
    cad::ObjectGuard<OstrelDwgRegionTable> back(ids[0], cad::OpenMode::forRead);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->GetRowCount(), 2);
    EXPECT_EQ(back->GetCellText(1, 1), L"平面图");
    EXPECT_EQ(back->GetCellInfo(0, 1).GetMergeType(), CTableCell::kMergeCovered);
    EXPECT_EQ(back->GetCellInfo(1, 1).GetHorAlignment(), CTableCell::kRightAlignment);
    EXPECT_DOUBLE_EQ(back->GetRowHeight(1), 12.5);
    EXPECT_EQ(back->GetName(), L"图纸目录");
    EXPECT_DOUBLE_EQ(back->GetRotation(), 0.5);
    EXPECT_EQ(back->GetInsertPoint(), cad::Point3d(5, 6, 0));
    EXPECT_TRUE(back->GetShowRegion());
    std::unique_ptr<cad::Polyline> region(back->GetRegionPolyline());
    EXPECT_EQ(region->numVerts(), 3u);
}

} // namespace
