#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/drawing/CLinetypeItem.h"
#include "host/base/ObjectId.h"

#include <string>
#include <vector>

namespace cad {
class ComboBox;
class Database;
class LinetypeTableRecord;
} // namespace cad

// Linetypes of a drawing and of the linetype library file.
//
// A definition line holds one linetype as fields separated by ";": name,
// description, "S" (scaled to fit) or "A", the pattern length, then one field
// per dash: its length with three decimals, or a text element
// [length,"text",style,scale,rotation,x offset,y offset].
class VRELCOMMONLIB_API CLinetypeUtil {
public:
    CLinetypeUtil() = default;
    virtual ~CLinetypeUtil();

    // LinetypeLib.ltb in the application folder.
    static std::wstring GetLibFilePath();
    // Whether the host loaded the linetype from "acadiso.lin" (false too when
    // the drawing has it already).
    static bool LoadSystemLinetype(const std::wstring& strName, cad::Database* pDb);
    // The null id when the drawing has no linetype of that name.
    static cad::ObjectId GetLinetype(const std::wstring& strName, cad::Database* pDb);
    // Empty when the id is no linetype record.
    static std::wstring GetLineTypeName(cad::ObjectId linetypeId);

    static std::wstring LinetypeToString(const cad::LinetypeTableRecord* pLinetype);
    // A new record outside any database, owned by the caller; null for a line
    // of fewer than five fields (a linetype without dashes). Numbers that do
    // not read give 0, text elements without seven parts give gaps of -0.25,
    // and text styles the working database lacks give "Standard".
    static cad::LinetypeTableRecord* StringToLineType(const std::wstring& strLine);
    // Two repeats of the pattern in characters: "_" for dashes, blanks for
    // gaps, "." for dots, texts as they are (an element at most 256
    // characters). Empty without a pattern length.
    static std::wstring GetPreviewString(const std::wstring& strLine);

    // The working database's linetypes in table order, ByLayer and ByBlock
    // left out; the database argument is not consulted.
    static void GetLinetypesInDwg(std::vector<CLinetypeItem>& items, cad::Database* pDb);
    static void GetLinetypesInDwg(std::vector<std::wstring>& names, cad::Database* pDb);
    // The library file's entries in file order: every line with a ";" after
    // its first character; a missing file gives none.
    static void GetLinetypesInLib(std::vector<CLinetypeItem>& items);
    // The names of GetLinetypesInDwg replace the box's content; nothing is
    // selected.
    static void FillLinetypes(cad::ComboBox& comboBox, cad::Database* pDb);

private:
    // One pattern element of v picture units.
    static std::wstring ItemToString(double v);
};
