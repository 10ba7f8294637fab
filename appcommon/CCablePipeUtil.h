#pragma once

#include <string>
#include <vector>

// The user's list of conduit materials: free-text entries (such as
// "SC 普通碳素钢电线套管"), one per line of "保护管材料.dat" in the
// application folder, GBK text with CR LF.
class CCablePipeUtil {
public:
    CCablePipeUtil() = default;
    virtual ~CCablePipeUtil();

    static std::wstring GetPipeMaterialFilePath();
    // The file's non-empty lines in order; empty for a missing file.
    static void LoadPipeMaterials(std::vector<std::wstring>& materials);
    // One line per entry (an empty entry gives an empty line, which the
    // next load skips), replacing the file; a file that cannot be written
    // stays as it was.
    static void SavePipeMaterials(const std::vector<std::wstring>& materials);
};
