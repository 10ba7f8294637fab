#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"

#include <string>
#include <vector>

namespace cad {
class ComboBox;
class Database;
class GiTextStyle;
} // namespace cad

// The drawing's text style table, the shape-font files the host can find,
// and drawing-time text styles for custom entities. Font files are bare
// names with extension ("txt.shx").
class VRELCOMMONLIB_API CTextStyleUtil {
public:
    CTextStyleUtil() = default;
    virtual ~CTextStyleUtil();

    static bool Exist(const std::wstring& strStyleName, cad::Database* pDb);
    // The null id for an empty name or a missing style.
    static cad::ObjectId GetAt(const std::wstring& strStyleName, cad::Database* pDb);
    // The style of that name: an existing one is returned unchanged; a new
    // one gets the fonts and the width factor. A big font that no support
    // folder holds is replaced by "gbcbig.shx" after a message box. The null
    // id on failure (nothing is left behind).
    static cad::ObjectId Add(const std::wstring& strStyleName, const std::wstring& strFontFile,
                             const std::wstring& strBigFontFile, double dWidthFactor, cad::Database* pDb);
    static cad::ObjectId CreateIfNotExist(const std::wstring& strStyleName, const std::wstring& strFontFile,
                                          const std::wstring& strBigFontFile, double dWidthFactor,
                                          cad::Database* pDb);
    // False (name untouched) when the id is no text style record.
    static bool GetName(cad::ObjectId styleId, std::wstring& strStyleName);
    // Clears the list, then the names in table order, empty names left out.
    static void GetAll(std::vector<std::wstring>& styleNames, cad::Database* pDb);
    // The working database's style names replace the box's content.
    static void FillList(cad::ComboBox& comboBox);
    // The "*.shx" files of the profile's support folders, the host's own
    // support folders and the current directory, in that order; as full
    // paths, or as file names (a name found in two folders then stands
    // twice).
    static void GetAllShxFontFiles(std::vector<std::wstring>& files, bool bFullPath);
    // Whether a shape-font file of that bare name (case ignored) is found.
    static bool ShxFontFileExist(const std::wstring& strFontFile);
    // The current text style gets "txt.shx" and the big font "gbcbig.shx".
    static void SetCurStyleToGbcbig(cad::Database* pDb);
    // The drawing-time style of a text style record (null id: the working
    // database's current style) at that size and width factor.
    static void GetAcGiTextStyle(cad::ObjectId styleId, double dTextSize, double dWidthFactor,
                                 cad::GiTextStyle& style);
};
