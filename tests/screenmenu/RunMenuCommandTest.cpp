#include "screenmenu/RunMenuCommand.h"

#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Line.h"
#include "host/editor/Document.h"
#include "host/editor/EditorFixture.h"

#include <gtest/gtest.h>

using namespace cad;

namespace {

class RunMenuCommandTest : public EditorFixture {
protected:
    // Outside a command the drawing takes entities only while it is locked
    // for writing: the model space cannot be opened otherwise.
    ObjectId AddLine()
    {
        auto& documents = DocumentManager::instance();
        EXPECT_EQ(documents.lockDocument(doc_), Status::ok);
        ObjectId id;
        BlockTableRecord* ms = nullptr;
        if (openObject(ms, db()->modelSpaceId(), OpenMode::forWrite) == Status::ok) {
            auto* line = new Line(Point3d(0, 0, 0), Point3d(5, 0, 0));
            ms->appendEntity(id, line);
            line->close();
            ms->close();
        }
        documents.unlockDocument(doc_);
        return id;
    }
};

} // namespace

// With nothing selected two escapes end whatever runs; with a selection
// none go, so the command meets it. The command text goes as it is.
TEST_F(RunMenuCommandTest, EscapesGoFirstOnlyWithoutAPickFirstSelection)
{
    const ObjectId line = AddLine();
    ASSERT_FALSE(line.isNull());
    const struct {
        bool preselected;
        const wchar_t* command;
        const wchar_t* sent;
    } cases[] = {
        {false, L"_LINE", L"\x1B\x1B_LINE "},
        {true, L"_ERASE", L"_ERASE "},
        {false, L"", L"\x1B\x1B "},
        {true, L" _MOVE ", L" _MOVE  "},
    };
    for (const auto& c : cases) {
        CommandLine::instance().clearTypedText();
        doc_->setPickFirst(c.preselected ? ObjectIdArray{line} : ObjectIdArray{});
        RunMenuCommand(c.command);
        EXPECT_EQ(CommandLine::instance().typedText(), c.sent) << c.preselected;
    }
}
