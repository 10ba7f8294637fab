#include "host/database/ObjectStub.h"
#include "host/editor/SelectionSet.h"

#include <gtest/gtest.h>

using namespace cad;

// Objects in the order they came, each once; one taken out can come back,
// at the end.
TEST(SelectionSet, KeepsTheOrderAndEachObjectOnce)
{
    ObjectStub stubs[4];
    ObjectIdArray ids;
    for (ObjectStub& stub : stubs)
        ids.push_back(ObjectId(&stub));
    SelectionSet set;
    for (const ObjectId& id : ids)
        EXPECT_TRUE(set.add(id));
    EXPECT_FALSE(set.add(ids[2]));
    EXPECT_FALSE(set.add(ObjectId()));
    EXPECT_TRUE(set.remove(ids[1]));
    EXPECT_FALSE(set.remove(ids[1]));
    EXPECT_FALSE(set.contains(ids[1]));
    EXPECT_TRUE(set.add(ids[1]));
    EXPECT_EQ(set.ids(), (ObjectIdArray{ids[0], ids[2], ids[3], ids[1]}));
    set.clear();
    EXPECT_FALSE(set.contains(ids[0]));
    EXPECT_TRUE(set.add(ids[0]));
    EXPECT_EQ(set.length(), 1);
}
