#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/commands/ResultRow.h"

#include <string>
#include <vector>

// Shows rows found by checking and search commands in the result list
// window, where the user walks through them in the drawing. While the
// window is open, showing a list again refreshes it and brings it forward.
class VRELCOMMONLIB_API CResultLocateUtil {
public:
    CResultLocateUtil() = default;
    virtual ~CResultLocateUtil();

    // The highlight set, size and navigation of an open window stay.
    static void ShowResultLocateDlg(const std::vector<std::wstring>& headers, const std::vector<ResultRow>& rows);
    // Replaces the highlighted rows (0-based) and the navigation; the window
    // takes the size (pixels) when the width is above 0.
    static void ShowResultLocateDlg(const std::vector<std::wstring>& headers, const std::vector<ResultRow>& rows,
                                    const std::vector<int>& highlightRows, int nWidth, int nHeight,
                                    bool bHighlightOnly);
    // Closes the window, if one is open, and frees it (the library's unload).
    static void CloseResultLocateDlg();
};
