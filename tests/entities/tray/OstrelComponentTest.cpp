/*
 * Checks that a component's number survives filing and that records of other versions are met
 * properly. One test writes the item stream and reads it back, then feeds in hand-made streams of
 * versions 2 and 0. The other does the same with DXF groups, where the record ends in a class
 * marker and a version, and swaps that last group to provoke each refusal.
 */
#include "entities/tray/OstrelComponent.h"

#include "host/filer/DxfFiler.h"
#include "host/filer/MemoryDxfFiler.h"
#include "host/filer/MemoryFiler.h"

#include <gtest/gtest.h>

namespace {

// The component's own items as a drawing file carries them.
cad::MemoryFiler ComponentItems(std::uint16_t version, const std::wstring& number)
{
    cad::MemoryFiler filer(cad::FilerType::file);
    filer.writeUInt16(version);
    filer.writeString(number);
    // Back to the first item, so that the reader meets the version before the string.
    filer.rewind();
    return filer;
}

} // namespace

TEST(OstrelComponentTest, FilesItsNumberByVersion)
{
    OstrelComponent numbered;
    numbered.SetNumber(L"QJ-07");
    cad::MemoryFiler out(cad::FilerType::file);
    ASSERT_EQ(numbered.dwgOutFields(&out), cad::Status::ok);
    ASSERT_EQ(out.items().size(), 2u);
    EXPECT_EQ(out.items()[0].type, cad::FilerItemType::uint16);
    EXPECT_EQ(out.items()[0].value, cad::FilerItem::Value(std::uint64_t{1}));
    EXPECT_EQ(out.items()[1].type, cad::FilerItemType::string);

    out.rewind();
    OstrelComponent back;
    ASSERT_EQ(back.dwgInFields(&out), cad::Status::ok);
    EXPECT_EQ(back.GetNumber(), L"QJ-07");

    cad::MemoryFiler newer = ComponentItems(2, L"X");
    OstrelComponent proxy;
    EXPECT_EQ(proxy.dwgInFields(&newer), cad::Status::makeMeProxy);
    // The version is judged before the number is taken over, so the "X" behind version 2 leaves no
    // trace.
    EXPECT_EQ(proxy.GetNumber(), L"");

    // A version 0 record files no number: the string after it is not read.
    cad::MemoryFiler older = ComponentItems(0, L"X");
    OstrelComponent plain;
    EXPECT_EQ(plain.dwgInFields(&older), cad::Status::ok);
    EXPECT_EQ(plain.GetNumber(), L"");
    EXPECT_EQ(older.position(), 1u);
}

TEST(OstrelComponentTest, DrawingFileFormIsMarkerAndVersion)
{
    OstrelComponent component;
    component.SetNumber(L"N1");
    cad::MemoryDxfFiler out;
    ASSERT_EQ(component.dxfOutFields(&out), cad::Status::ok);
    const cad::ResBuf& groups = out.groups();
    // Marker and version are indexed from the end, since at least one other group comes before
    // them.
    ASSERT_GE(groups.size(), 3u);
    EXPECT_EQ(groups[groups.size() - 2].code(), 100);
    EXPECT_EQ(groups[groups.size() - 2].asText(), L"OstrelComponent");
    EXPECT_EQ(groups[groups.size() - 1].code(), 70);
    EXPECT_EQ(groups[groups.size() - 1].asInt(), 1);

    cad::MemoryDxfFiler in(groups);
    OstrelComponent back;
    EXPECT_EQ(back.dxfInFields(&in), cad::Status::ok);

    cad::ResBuf newer = groups;
    // The last group holds the version; 2 is one more than the class writes.
    newer[newer.size() - 1] = cad::TypedValue(70, 2);
    cad::MemoryDxfFiler newerIn(newer);
    EXPECT_EQ(back.dxfInFields(&newerIn), cad::Status::makeMeProxy);

    cad::ResBuf missing = groups;
    // A real number under code 40 now stands where code 70 is expected.
    missing[missing.size() - 1] = cad::TypedValue(40, 1.5);
    cad::MemoryDxfFiler missingIn(missing);
    EXPECT_EQ(back.dxfInFields(&missingIn), cad::Status::invalidDxfCode);
    EXPECT_EQ(missingIn.errorMessage(), L"nError: expected object version group code 70");
    // The group read in place of the version is handed back.
    EXPECT_EQ(missingIn.position(), missing.size() - 1);
}
