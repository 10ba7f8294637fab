#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/base/CDwgFileItem.h"

#include <cstdint>
#include <string>
#include <vector>

// Lets the user pick one drawing in the DWG picker, from the caller's
// entries or from the drawings of a folder. Each answers true only when the
// user confirmed a valid selection; the outputs are untouched otherwise.
class VRELCOMMONLIB_API CSelectDwgFileUtil {
public:
    CSelectDwgFileUtil();
    virtual ~CSelectDwgFileUtil();

    // The selected entry's id and name.
    static bool PromptSelectDwgFile(const std::vector<CDwgFileItem>& items, std::int32_t& id, std::wstring& name);
    // The full path of the selected drawing of the folder; a missing folder
    // shows an empty picker.
    static bool PromptSelectDwgFile(const wchar_t* folder, std::wstring& dwgFile);
};
