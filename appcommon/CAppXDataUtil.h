#pragma once

#include "host/base/ResBufCursor.h"

#include <cstdint>

namespace cad {
class DbObject;
} // namespace cad

// The application's own XData blocks, written whole: one block per
// application name, replaced at each write, most of them starting with a
// 16-bit version after the name.
class CAppXDataUtil {
public:
    CAppXDataUtil() = default;
    virtual ~CAppXDataUtil();

    // Registers the block's application (its 1001 item) in the object's
    // drawing (the working drawing for an object in none) and replaces the
    // application's block by it; false when the host refuses the block (an
    // object not open for write, an unregistered name).
    static bool ReplaceBlock(cad::DbObject* pObj, const cad::ResBuf& block);
    // The object's block of the application into block, the cursor on the
    // item after the version and the version (1 when that item is no 1070);
    // false, all three untouched, when the object has no such block.
    static bool ReadVersionedBlock(const cad::DbObject* pObj, const wchar_t* szAppName, cad::ResBuf& block,
                                   cad::ResBufCursor& item, std::int16_t& version);

    // Counts in a block are trusted only as far as the block holds items:
    // the count of the entries that follow (1071, or 1070 for the short
    // form) is cut to the items left, and a negative one is 0. False, and
    // a count of 0, when the item has another code.
    static bool ReadCount(cad::ResBufCursor& item, std::int32_t& count);
    static bool ReadShortCount(cad::ResBufCursor& item, std::int32_t& count);
    // Reads up to count entries (read takes the cursor and gives an entry)
    // and hands each to keep, while the block has items. An entry that takes
    // no item (a missing or mistyped one) is dropped and ends the reading,
    // so nothing loops on an item it cannot take.
    template <class Read, class Keep>
    static void ReadEntries(cad::ResBufCursor& item, std::int32_t count, Read&& read, Keep&& keep)
    {
        for (std::int32_t i = 0; i < count && item; ++i) {
            const std::size_t before = item.index();
            auto entry = read(item);
            if (item.index() == before)
                return;
            keep(std::move(entry));
        }
    }
};
