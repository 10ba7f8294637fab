// The reducer, riser and trench in drawing files: their own form (marker and
// version only) and every filed field through a saved and reopened drawing.
#include "TrayPieceTestSupport.h"

#include "host/base/Handle.h"
#include "host/database/IdMapping.h"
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

namespace {

// Pieces with every field set, in the drawing, with what each files.
std::vector<std::pair<cad::ObjectId, cad::FilerItems>> AddFullPieces(cad::Database* database,
                                                                    std::vector<cad::Entity*> pieces)
{
    std::vector<std::pair<cad::ObjectId, cad::FilerItems>> added;
    for (cad::Entity* piece : pieces) {
        cad::MemoryFiler filer(cad::FilerType::file);
        EXPECT_EQ(piece->dwgOutFields(&filer), cad::Status::ok);
        cad::ObjectGuard<cad::BlockTableRecord> space(database->modelSpaceId(), cad::OpenMode::forWrite);
        cad::ObjectId id;
        EXPECT_EQ(space->appendEntity(id, piece), cad::Status::ok);
        piece->close();
        added.emplace_back(id, filer.takeItems());
    }
    return added;
}

} // namespace

// The host's copies (COPY, clones) carry every field.
TEST_F(TrayPieceTest, EveryFieldSurvivesADeepClone)
{
    const auto added = AddFullPieces(db(), {FullReducer().release(), FullRiser().release(), FullTrench().release()});
    cad::ObjectIdArray ids;
    for (const auto& piece : added)
        ids.push_back(piece.first);
    cad::IdMapping map;
    ASSERT_EQ(db()->deepCloneObjects(ids, db()->modelSpaceId(), map), cad::Status::ok);
    for (const auto& [id, items] : added) {
        cad::ObjectGuard<cad::Entity> copy(map.lookup(id), cad::OpenMode::forRead);
        ASSERT_TRUE(copy);
        EXPECT_EQ(copy->isA(), id.objectClass());
        EXPECT_EQ(FiledItems(*copy.object()), items);
    }
}

// Every filed field comes back through the binary filer, for drawing files
// and for copies; a newer record stays a proxy, and one of version 0 leaves
// every construction value (the component's own record before it is read
// either way).
TEST_F(TrayPieceTest, EveryVersionOfTheRecordThroughTheBinaryFiler)
{
    const struct {
        const char* name;
        std::unique_ptr<OstrelComponent> full;
        std::unique_ptr<OstrelComponent> (*make)();
    } cases[] = {
        {"reducer", FullReducer(), [] { return std::unique_ptr<OstrelComponent>(new OstrelSRBridge); }},
        {"riser", FullRiser(), [] { return std::unique_ptr<OstrelComponent>(new OstrelVerticalLink); }},
        {"trench", FullTrench(), [] { return std::unique_ptr<OstrelComponent>(new OstrelChannel); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const cad::FilerType type : {cad::FilerType::file, cad::FilerType::copy}) {
            const cad::FilerItems items = FiledItems(*c.full, type);
            cad::MemoryFiler filer(items, type);
            const std::unique_ptr<OstrelComponent> read = c.make();
            ASSERT_EQ(read->dwgInFields(&filer), cad::Status::ok);
            EXPECT_TRUE(filer.atEnd());
            EXPECT_EQ(FiledItems(*read, type), items);
        }
        for (const std::uint64_t version : {2u, 0u}) {
            SCOPED_TRACE(version);
            cad::FilerItems record = FiledItems(*c.full);
            ASSERT_EQ(record[2].type, cad::FilerItemType::uint16);
            record[2].value = version;
            if (version == 0)
                record.resize(3);
            cad::MemoryFiler filer(std::move(record), cad::FilerType::file);
            const std::unique_ptr<OstrelComponent> read = c.make();
            EXPECT_EQ(read->dwgInFields(&filer), version == 2 ? cad::Status::makeMeProxy : cad::Status::ok);
            const std::unique_ptr<OstrelComponent> fresh = c.make();
            fresh->SetNumber(c.full->GetNumber().c_str());
            EXPECT_EQ(FiledItems(*read), FiledItems(*fresh));
        }
    }
}

// Saved with every field set and reopened, each piece files exactly what it
// filed before.
TEST_F(TrayPieceTest, EveryFieldSurvivesADrawingFile)
{
    const auto saved = AddFullPieces(db(), {FullReducer().release(), FullRiser().release(), FullTrench().release()});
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
