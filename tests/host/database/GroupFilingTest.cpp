/*
 * Files a group into memory, damages the recorded items in one way per case and reads them into
 * another group. The status and the members left in the target show whether the list was accepted
 * or refused. The damage is done by position, so the test first finds where the member list
 * begins.
 */
#include "DatabaseFixture.h"

#include "host/database/Group.h"
#include "host/filer/MemoryFiler.h"

#include <algorithm>
#include <functional>

using namespace cad;

namespace {

class GroupFilingTest : public DatabaseFixture {};

// A group files its members as a count and then each id. A null member is
// left out; a damaged list is refused whole, so the group keeps the members
// it had.
TEST_F(GroupFilingTest, DamagedMemberListsAreRefusedWhole)
{
    const ObjectId a = postMarker({0, 0, 0}), b = postMarker({1, 0, 0}), kept = postMarker({2, 0, 0});
    Group source(L"filed");
    ASSERT_EQ(source.append(ObjectIdArray{a, b}), Status::ok);
    MemoryFiler out(FilerType::copy, db.get());
    ASSERT_EQ(source.dwgOutFields(&out), Status::ok);
    const FilerItems written = out.items();
    // The member list is found by its first id, since the group writes other items before it.
    const auto first = std::find_if(written.begin(), written.end(), [&](const FilerItem& item) {
        return item.type == FilerItemType::hardPointerId && item.value == FilerItem::Value(a);
    });
    // Without this check the index below would be computed from the end of the list.
    ASSERT_NE(first, written.end());
    // The count sits just before the first id: with a at index 5, count is 4 and b is at 6.
    const std::size_t count = static_cast<std::size_t>(first - written.begin()) - 1;
    ASSERT_EQ(written[count].value, FilerItem::Value(std::int64_t{2}));

    // The null case overwrites a, at count + 1, and leaves b. Cutting off the last item removes
    // b's id while the count still says two, so the reader runs out of data.
    const struct {
        const char* name;
        std::function<void(FilerItems&)> damage;
        Status status;
        ObjectIdArray members;
    } cases[]{
        {"as written", [](FilerItems&) {}, Status::ok, {a, b}},
        {"a null member", [&](FilerItems& items) { items[count + 1].value = ObjectId(); }, Status::ok, {b}},
        {"a negative count", [&](FilerItems& items) { items[count].value = std::int64_t{-1}; }, Status::invalidInput,
         {kept}},
        {"the last member cut off", [](FilerItems& items) { items.pop_back(); }, Status::endOfFile, {kept}},
    };
    for (const auto& c : cases) {
        // Each case damages its own copy, so no damage carries over to the next.
        FilerItems items = written;
        c.damage(items);
        Group target;
        // The target starts with a member that is not in the filed list, so a replaced list and an
        // untouched one can be told apart.
        ASSERT_EQ(target.append(kept), Status::ok);
        MemoryFiler in(std::move(items), FilerType::copy, db.get());
        EXPECT_EQ(target.dwgInFields(&in), c.status) << c.name;
        EXPECT_EQ(target.allEntityIds(), c.members) << c.name;
    }
}

} // namespace
