// The texts a library item's dialog requires and trims, without the dialog.

#include "plan/library/LibraryItemTexts.h"

#include "appcommon/projectdb/CPipe.h"

#include <gtest/gtest.h>

namespace {

// A pipe with the five required texts given and the remark left empty, so a case has to clear just
// what it is about.
CPipe FilledPipe()
{
    CPipe pipe;
    pipe.Name = L"SC20";
    pipe.MaterialName = L"焊接钢管";
    pipe.Spec = L"DN20";
    pipe.Unit = L"米";
    pipe.Formula = L"[长度]";
    return pipe;
}

} // namespace

TEST(LibraryItemTextsTest, ATypeIsRefusedForItsFirstEmptyTextInDialogOrder)
{
    struct Case {
        const char* name;
        // Member pointers let a case name the fields to clear as data.
        std::vector<std::wstring CPipe::*> emptied;
        std::optional<std::wstring> expected;
    };
    // Two cases list the later field first, Unit before Name and Formula before Spec. The expected
    // message still belongs to the earlier field of the dialog, so the order of checks decides,
    // not the order of clearing.
    const std::vector<Case> cases{
        {"every text given", {}, std::nullopt},
        {"no name", {&CPipe::Name}, L"名称不能为空!"},
        {"no engineering name", {&CPipe::MaterialName}, L"工程名称不能为空."},
        {"no spec", {&CPipe::Spec}, L"规格型号不能为空."},
        {"no unit", {&CPipe::Unit}, L"单位不能为空."},
        {"no formula", {&CPipe::Formula}, L"公式不能为空"},
        {"the name comes before the unit", {&CPipe::Unit, &CPipe::Name}, L"名称不能为空!"},
        {"the model text comes before the formula", {&CPipe::Formula, &CPipe::Spec}, L"规格型号不能为空."},
        {"the remark is not required", {&CPipe::Remark}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Built anew for each case, so cleared fields do not carry over.
        CPipe pipe = FilledPipe();
        for (std::wstring CPipe::*field : c.emptied)
            (pipe.*field).clear();
        EXPECT_EQ(library_item::MissingTypeText(pipe), c.expected);
    }
}

TEST(LibraryItemTextsTest, TrimmingKeepsLeadingBlanksAndTheRemark)
{
    CPipe pipe;
    // The tab at the end goes along with the blank, while the blank in front stays.
    pipe.Name = L" SC20 \t";
    pipe.MaterialName = L"焊接钢管  ";
    pipe.Spec = L"DN20 ";
    pipe.Unit = L"米 ";
    pipe.Formula = L"[长度] ";
    pipe.Remark = L"备注 ";
    library_item::TrimNamedTexts(pipe);
    EXPECT_EQ(pipe.Name, L" SC20");
    EXPECT_EQ(pipe.MaterialName, L"焊接钢管");
    EXPECT_EQ(pipe.Spec, L"DN20");
    EXPECT_EQ(pipe.Unit, L"米");
    EXPECT_EQ(pipe.Formula, L"[长度]");
    EXPECT_EQ(pipe.Remark, L"备注 ");

    // TrimTexts does the same for the other texts but leaves the name alone, so its trailing blank
    // survives.
    CPipe unnamed;
    unnamed.Name = L"SC20 ";
    unnamed.Unit = L"米 ";
    library_item::TrimTexts(unnamed);
    EXPECT_EQ(unnamed.Name, L"SC20 ");
    EXPECT_EQ(unnamed.Unit, L"米");
}
