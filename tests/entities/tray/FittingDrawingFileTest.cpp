// Fittings through a drawing file: the host writes their filed fields after
// their marker and version, and reading the file gives every field back.
#include "FittingTestSupport.h"

#include <unistd.h>

using namespace fitting_test;

namespace {

// Gives the fitting's filed fields as a list that can be compared. An id that does not open as an
// OstrelLink gives an empty list.
cad::FilerItems ItemsOf(cad::ObjectId id)
{
    cad::ObjectGuard<OstrelLink> fitting(id, cad::OpenMode::forRead);
    return fitting ? Items(*fitting.object()).items() : cad::FilerItems();
}

} // namespace

TEST_F(FittingTest, EveryFieldSurvivesADrawingFile)
{
    auto* elbow = new OstrelElbow({10.25, -3.5, 1200}, 400.0, 200.0, 100.0, kElbowLower135, 0.3, 1.2);
    elbow->SetDisplayStyle(3);
    elbow->SetHasCover(true);
    elbow->SetSpec(L"CT-200×100 弯通");
    elbow->SetShowWidth(250.0);
    elbow->SetLineWidth(1.25);
    elbow->SetIsDrawCenterLine(true);
    elbow->SetCenterLineWidth(0.35);
    elbow->SetIsDrawCap(0, false);
    elbow->SetNumber(L"Q-1");
    auto* tee = new OstrelTee({0, 0, 900}, 300.0, 200.0, 100.0, 50.0, kTeeUpper, -2.5);
    tee->SetIsDrawCap(2, false);
    tee->SetSpec(L"三通");
    // Thirds and 0.1 have no exact binary form, and the coordinates run from 1e-7 to 1e6, so
    // digits lost on the way through the file show up in the comparison.
    auto* cross = new OstrelCross({-1e6, 1e-7, 0}, 2.0 / 3.0, 1.0 / 3.0, 0.1, 1e-12);
    cross->SetIsDrawCap(1, false);
    const cad::ObjectId ids[] = {add(elbow), add(tee), add(cross)};

    // The process id keeps test processes that run at the same time from writing to the same file.
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("fittings-" + std::to_string(::getpid()) + ".dxf");
    std::wstring message;
    ASSERT_EQ(cad::DxfFile::write(*db(), file.wstring(), false, message), cad::Status::ok);
    cad::Database reopened(false, true);
    const cad::Status read = cad::DxfFile::read(reopened, file.wstring(), message);
    // Removed before the read status is asserted, because a failed assertion leaves the test at
    // once and the file would stay behind.
    std::filesystem::remove(file);
    ASSERT_EQ(read, cad::Status::ok);

    std::size_t found = 0;
    for (const cad::ObjectId original : ids) {
        // Object ids belong to one database, so the fitting is found again in the reopened drawing
        // by its handle.
        const cad::ObjectId again = reopened.idOf(original.handle());
        ASSERT_FALSE(again.isNull());
        ASSERT_EQ(again.objectClass(), original.objectClass());
        EXPECT_EQ(ItemsOf(again), ItemsOf(original));
        cad::ObjectGuard<OstrelLink> fitting(again, cad::OpenMode::forRead);
        cad::ObjectGuard<OstrelLink> before(original, cad::OpenMode::forRead);
        // With a tolerance of zero, the outline rebuilt from the fields that were read must match
        // the original exactly.
        ExpectPoints(fitting->GetVerts(), before->GetVerts(), 0.0);
        ++found;
    }
    EXPECT_EQ(found, 3u);
}
