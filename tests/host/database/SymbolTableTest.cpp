/*
 * Exercises a symbol table through layers: which names it takes, how lookups follow renaming and
 * erasing, and in what order records are walked. The tests create layers through one helper, which
 * opens the layer table for writing and closes it again before it returns. A test must therefore
 * not hold the table open when it calls the helper. The last test reads names directly from ids.
 */
#include "DatabaseFixture.h"

#include "host/database/LayerTable.h"
#include "host/database/LayerTableRecord.h"
#include "host/database/ObjectGuard.h"
#include "host/database/SymbolNameOf.h"

using namespace cad;

class SymbolTableTest : public DatabaseFixture {
protected:
    // Returns the first refusal, whether it comes from naming the record or from adding it. The
    // optional id is written only on success, so after a failure the caller's value is unchanged.
    Status addLayer(const std::wstring& name, ObjectId* id = nullptr)
    {
        ObjectGuard<LayerTable> layers(db->layerTableId(), OpenMode::forWrite);
        auto* rec = new LayerTableRecord();
        if (const Status s = rec->setName(name); s != Status::ok) {
            // The record never reached the table, so it still belongs to this helper.
            delete rec;
            return s;
        }
        ObjectId newId;
        const Status s = layers->add(newId, rec);
        if (s == Status::ok) {
            // The table now owns the record; it is closed, not deleted.
            rec->close();
            if (id)
                *id = newId;
        } else {
            delete rec;
        }
        return s;
    }
};

TEST_F(SymbolTableTest, NamesAreCheckedAndCaseBlind)
{
    // Order matters: "WALL-1" is a duplicate only because "Wall-1" was added just before it.
    struct Case {
        std::wstring name;
        Status expected;
    } cases[] = {
        {L"设备", Status::ok},         {L"Wall-1", Status::ok},  {L"WALL-1", Status::duplicateKey},
        {L"", Status::invalidSymbolTableName}, {L"a<b", Status::invalidSymbolTableName},
        {L"a:b", Status::invalidSymbolTableName}, {L" lead", Status::invalidSymbolTableName},
    };
    for (const Case& c : cases)
        EXPECT_EQ(addLayer(c.name), c.expected) << std::string(c.name.begin(), c.name.end());

    ObjectGuard<LayerTable> layers(db->layerTableId(), OpenMode::forRead);
    EXPECT_TRUE(layers->has(L"wall-1"));
    EXPECT_EQ(layers->getAt(L"WALL-1"), layers->getAt(L"Wall-1"));
}

TEST_F(SymbolTableTest, RenamingAndErasingUpdateLookups)
{
    ObjectId id;
    ASSERT_EQ(addLayer(L"Old", &id), Status::ok);
    ASSERT_EQ(addLayer(L"Other"), Status::ok);
    {
        ObjectGuard<LayerTableRecord> rec(id, OpenMode::forWrite);
        // The new name clashes with "Other" when case is ignored. The refusal leaves the record
        // usable, and the next rename succeeds.
        EXPECT_EQ(rec->setName(L"OTHER"), Status::duplicateKey);
        ASSERT_EQ(rec->setName(L"New"), Status::ok);
    }
    ObjectGuard<LayerTable> layers(db->layerTableId(), OpenMode::forRead);
    EXPECT_FALSE(layers->has(L"Old"));
    EXPECT_EQ(layers->getAt(L"new"), id);
    // The table is released here and opened afresh after the erase.
    layers.close();
    {
        ObjectGuard<LayerTableRecord> rec(id, OpenMode::forWrite);
        ASSERT_EQ(rec->erase(), Status::ok);
    }
    layers.open(db->layerTableId(), OpenMode::forRead);
    EXPECT_FALSE(layers->has(L"New"));
    ObjectId erased;
    // The last argument includes erased records, so the name still leads to the old id although
    // has() no longer finds it.
    EXPECT_EQ(layers->getAt(L"New", erased, true), Status::ok);
    EXPECT_EQ(erased, id);
    // addLayer opens the table for writing, which an open reader would prevent.
    layers.close();
    EXPECT_EQ(addLayer(L"New"), Status::ok) << "an erased record frees its name";
}

TEST_F(SymbolTableTest, CurrentLayerCannotBeFrozen)
{
    // The current layer of this new drawing is "0".
    ObjectGuard<LayerTableRecord> zero(db->clayer(), OpenMode::forWrite);
    // The test asks only that the call be refused, whatever the status, and that the layer stay
    // unfrozen.
    EXPECT_NE(zero->setIsFrozen(true), Status::ok);
    EXPECT_FALSE(zero->isFrozen());
}

TEST_F(SymbolTableTest, IteratorWalksInOrder)
{
    ASSERT_EQ(addLayer(L"B"), Status::ok);
    ASSERT_EQ(addLayer(L"A"), Status::ok);
    ObjectGuard<LayerTable> layers(db->layerTableId(), OpenMode::forRead);
    std::vector<std::wstring> names;
    for (auto it = layers->newIterator(); !it->done(); it->step()) {
        LayerTableRecord* rec = nullptr;
        ASSERT_EQ(it->getRecord(rec), Status::ok);
        names.push_back(rec->getName());
        // getRecord opens the record, so each one is closed before the iterator moves on.
        rec->close();
    }
    // "B" was added before "A", so this is the order of adding, not of the alphabet; "0" was there
    // already.
    EXPECT_EQ(names, (std::vector<std::wstring>{L"0", L"B", L"A"}));
}

// A record's name by id: the fallback stands for whatever cannot be read as
// a record (an erased one, an entity, no object).
TEST_F(SymbolTableTest, NameOfARecordById)
{
    ObjectId layer, gone;
    ASSERT_EQ(addLayer(L"设备", &layer), Status::ok);
    ASSERT_EQ(addLayer(L"Gone", &gone), Status::ok);
    {
        ObjectGuard<LayerTableRecord> rec(gone, OpenMode::forWrite);
        ASSERT_EQ(rec->erase(), Status::ok);
    }
    const ObjectId marker = postMarker({0, 0, 0});
    // Two ids lead to readable records. The other three are an erased layer, a marker and a null
    // id, and they give the fallback.
    const struct {
        ObjectId id;
        std::wstring expected;
    } cases[]{
        {layer, L"设备"},
        {db->clayer(), L"0"},
        {gone, L"none"},
        {marker, L"none"},
        {ObjectId(), L"none"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(symbolNameOf(c.id, L"none"), c.expected);
    // With no fallback given, the answer is an empty name.
    EXPECT_EQ(symbolNameOf(ObjectId()), L"");
}
