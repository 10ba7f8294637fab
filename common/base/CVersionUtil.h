#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

// The system's version text: [Version] DateVersion of version.ini in a folder.
class VRELCOMMONLIB_API CVersionUtil {
public:
    CVersionUtil() = default;
    virtual ~CVersionUtil();

    // The text as written, or "无法找到版本定义文件" when the file is missing
    // and "无法找到版本定义信息" when the value is missing or empty.
    static std::wstring GetVersion(const std::wstring& folder);
    // Creates an empty version.ini when there is none; writes nothing.
    static void UpdateVersion(const std::wstring& folder);
};
