#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>
#include <vector>

// The running host and module files: the product version of a file, the
// host's release number and the support search paths of the current user
// profile, as the host records them in its registry (docs/common-base.md).
class VRELCOMMONLIB_API CApplicationUtil {
public:
    CApplicationUtil() = default;
    virtual ~CApplicationUtil();

    // Empty for a file that does not exist.
    static std::wstring GetProductVersion(const std::wstring& filePath);
    // The release number such as 18.0; empty when the host recorded none.
    static std::wstring GetAcadVersion();
    // The folders of the profile's support path in the host's order; empty
    // when the host recorded no profile or no path.
    static void GetSupportPaths(std::vector<std::wstring>& paths);
};
