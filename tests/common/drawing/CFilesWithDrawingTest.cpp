#include "common/drawing/CFilesWithDrawing.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A kind as a module registers it: the drawing's name with another extension.
CFilesWithDrawing::Kind Routes()
{
    CFilesWithDrawing::Kind kind;
    kind.name = L"拓扑关系文件";
    kind.fileOf = [](const std::wstring& drawing) -> std::optional<std::wstring> {
        return drawing.substr(0, drawing.size() - 3) + L"tpg";
    };
    return kind;
}

struct OwnerCase {
    const wchar_t* path;
    const wchar_t* kind;  // nullptr: no drawing's file
};

} // namespace

// Which drawing a file beside it belongs to: the host's lock note and backup
// always, a module's files while it is registered; a drawing is no file of
// its own, nor is a file of an extension no kind makes.
TEST(CFilesWithDrawingTest, AFileIsTheDrawingsOfItsKind)
{
    const CFilesWithDrawing::Kind routes = Routes();
    const OwnerCase cases[] = {
        {L"/work/plan.dwl", L"锁定说明"},
        {L"/work/plan.bak", L"备份文件"},
        {L"/work/一层.tpg", L"拓扑关系文件"},
        {L"/work/plan.dxf", nullptr},
        {L"/work/plan.txt", nullptr},
    };
    CFilesWithDrawing::Register(routes);
    for (const OwnerCase& c : cases) {
        const auto owners = CFilesWithDrawing::OwnersOf(c.path);
        if (!c.kind) {
            EXPECT_TRUE(owners.empty()) << c.path;
            continue;
        }
        ASSERT_EQ(owners.size(), 1u) << c.path;
        EXPECT_EQ(owners[0].kind->name, c.kind);
        const std::wstring path = c.path;
        EXPECT_EQ(owners[0].drawing, path.substr(0, path.rfind(L'.')) + L".dxf");
    }
    CFilesWithDrawing::Unregister(routes);
    EXPECT_TRUE(CFilesWithDrawing::OwnersOf(L"/work/一层.tpg").empty()) << "the module's kind left with it";
}
