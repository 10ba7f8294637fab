// The binary record frame every entity class of the module files through:
// the parent's record, the class version, then the class's fields.
#include "entities/tray/EntityFiling.h"

#include "host/filer/MemoryFiler.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>

namespace {

constexpr std::uint16_t kCurrent = 3;
constexpr std::int32_t kField = 41;

// A record as a class of that version writes it after a parent record of
// one double; without a version, a record that ends after its parent's.
cad::FilerItems RecordOfVersion(std::optional<std::uint16_t> version)
{
    cad::MemoryFiler filer;
    filer.writeDouble(2.5);
    if (version) {
        filer.writeUInt16(*version);
        filer.writeInt32(kField);
    }
    return filer.takeItems();
}

TEST(EntityFilingTest, WritesTheVersionBetweenTheParentsRecordAndTheFields)
{
    cad::MemoryFiler filer;
    filer.writeDouble(2.5);
    const cad::Status s =
        EntityFiling::WriteVersioned(&filer, cad::Status::ok, kCurrent, [&] { filer.writeInt32(kField); });

    EXPECT_EQ(s, cad::Status::ok);
    EXPECT_EQ(filer.items(), RecordOfVersion(kCurrent));
}

TEST(EntityFilingTest, WritesNothingOfTheClassAfterAParentThatFailed)
{
    cad::MemoryFiler filer;
    bool fieldsWritten = false;
    const cad::Status s =
        EntityFiling::WriteVersioned(&filer, cad::Status::invalidInput, kCurrent, [&] { fieldsWritten = true; });

    EXPECT_EQ(s, cad::Status::invalidInput);
    EXPECT_FALSE(fieldsWritten);
    EXPECT_TRUE(filer.items().empty());
}

// What a reader of the current version makes of a record: the status, the
// version its fields were handed, and how many items it took.
struct ReadCase {
    const char* name;
    std::optional<std::uint16_t> recordVersion;  // none: a record that ends before its version
    cad::Status parentStatus;
    cad::Status expected;
    std::optional<std::uint16_t> versionHanded;  // none: the fields are not read
    std::size_t itemsTaken;                      // after the parent's one
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

class EntityFilingReadTest : public testing::TestWithParam<ReadCase> {};

TEST_P(EntityFilingReadTest, ReadsTheFieldsOfTheVersionsItKnows)
{
    const ReadCase& c = GetParam();
    cad::MemoryFiler filer(RecordOfVersion(c.recordVersion), cad::FilerType::copy);
    double parentValue = 0.0;
    filer.readDouble(&parentValue);

    std::optional<std::uint16_t> handed;
    const cad::Status s = EntityFiling::ReadVersioned(&filer, c.parentStatus, kCurrent, [&](std::uint16_t version) {
        handed = version;
        if (version >= 1) {
            std::int32_t field = 0;
            filer.readInt32(&field);
            EXPECT_EQ(field, kField);
        }
    });

    EXPECT_EQ(s, c.expected);
    EXPECT_EQ(handed, c.versionHanded);
    EXPECT_EQ(filer.position(), 1 + c.itemsTaken);
}

INSTANTIATE_TEST_SUITE_P(
    Records, EntityFilingReadTest,
    testing::Values(
        ReadCase{"current_version", kCurrent, cad::Status::ok, cad::Status::ok, kCurrent, 2},
        ReadCase{"older_version", 1, cad::Status::ok, cad::Status::ok, 1, 2},
        ReadCase{"newer_version_stays_a_proxy_unread", kCurrent + 1, cad::Status::ok, cad::Status::makeMeProxy,
                 std::nullopt, 1},
        ReadCase{"parent_failed_reads_nothing", kCurrent, cad::Status::invalidInput, cad::Status::invalidInput,
                 std::nullopt, 0},
        ReadCase{"record_cut_before_its_version_reads_as_version_0", std::nullopt, cad::Status::ok,
                 cad::Status::endOfFile, 0, 0}),
    [](const testing::TestParamInfo<ReadCase>& info) { return info.param.name; });

} // namespace
