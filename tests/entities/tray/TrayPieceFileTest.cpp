// The reducer, riser and trench in drawing files: their own form (marker and
// version only) and every filed field through a saved and reopened drawing.
#include "TrayPieceTestSupport.h"

#include "host/base/Handle.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/platform/CodePage.h"

#include <filesystem>
#include <unistd.h>

namespace {

struct PieceClass {
    const wchar_t* szName;
    std::unique_ptr<cad::Entity> (*make)();
};

template <class T> std::unique_ptr<cad::Entity> MakeDefault() { return std::make_unique<T>(); }

const PieceClass kClasses[] = {
    {L"OstrelSRBridge", &MakeDefault<OstrelSRBridge>},
    {L"OstrelVerticalLink", &MakeDefault<OstrelVerticalLink>},
    {L"OstrelChannel", &MakeDefault<OstrelChannel>},
};

} // namespace

// After the host entity's groups: the class's marker and version 1, and
// nothing of the component base. Read back, the form is accepted; one
// without its version is refused with the message, a newer one stays a
// proxy.
TEST_F(TrayPieceTest, DrawingFileFormIsMarkerAndVersion)
{
    for (const PieceClass& c : kClasses) {
        SCOPED_TRACE(cad::toUtf8(c.szName));
        const std::unique_ptr<cad::Entity> piece = c.make();
        cad::MemoryDxfFiler out;
        ASSERT_EQ(piece->dxfOutFields(&out), cad::Status::ok);
        const cad::ResBuf& groups = out.groups();
        ASSERT_GE(groups.size(), 2u);
        EXPECT_EQ(groups[groups.size() - 2].code(), 100);
        EXPECT_EQ(groups[groups.size() - 2].asText(), c.szName);
        EXPECT_EQ(groups[groups.size() - 1].code(), 70);
        EXPECT_EQ(groups[groups.size() - 1].asInt(), 1);
        for (const cad::TypedValue& group : groups)
            EXPECT_NE(group.asText(), L"OstrelComponent");

        cad::MemoryDxfFiler in(groups);
        EXPECT_EQ(c.make()->dxfInFields(&in), cad::Status::ok);

        cad::ResBuf newer = groups;
        newer[newer.size() - 1] = cad::TypedValue(70, std::int64_t{2});
        cad::MemoryDxfFiler newerIn(newer);
        EXPECT_EQ(c.make()->dxfInFields(&newerIn), cad::Status::makeMeProxy);

        cad::ResBuf unversioned = groups;
        unversioned[unversioned.size() - 1] = cad::TypedValue(40, 1.0);
        cad::MemoryDxfFiler unversionedIn(unversioned);
        EXPECT_EQ(c.make()->dxfInFields(&unversionedIn), cad::Status::invalidDxfCode);
        EXPECT_EQ(unversionedIn.errorMessage(), L"nError: expected object version group code 70");
    }
}

// Saved with every field set and reopened, each piece files exactly what it
// filed before.
TEST_F(TrayPieceTest, EveryFieldSurvivesADrawingFile)
{
    std::vector<std::pair<cad::ObjectId, cad::FilerItems>> saved;
    for (cad::Entity* piece : {static_cast<cad::Entity*>(FullReducer().release()),
                               static_cast<cad::Entity*>(FullRiser().release()),
                               static_cast<cad::Entity*>(FullTrench().release())}) {
        cad::FilerItems items = FiledItems(*piece);
        saved.emplace_back(add(piece), std::move(items));
    }
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tray-pieces-" + std::to_string(::getpid()) + ".dxf");
    const std::wstring path = cad::fromUtf8(file.string());
    ASSERT_EQ(db()->saveAs(path), cad::Status::ok);

    cad::Database reopened(false, true);
    ASSERT_EQ(reopened.readDwgFile(path), cad::Status::ok) << cad::toUtf8(reopened.fileErrorMessage());
    std::filesystem::remove(file);
    for (const auto& [id, items] : saved) {
        cad::ObjectGuard<cad::Entity> piece(reopened.idOf(id.handle()), cad::OpenMode::forRead);
        ASSERT_TRUE(piece);
        EXPECT_EQ(piece->isA(), id.objectClass());
        EXPECT_EQ(FiledItems(*piece.object()), items);
    }
}
