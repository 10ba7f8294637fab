#pragma once

#include <cstdint>

namespace cad {
class DbObject;
class ResBuf;
class ResBufCursor;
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
};
