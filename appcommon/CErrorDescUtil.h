#pragma once

#include <string>
#include <vector>

// Problem reports of long computations.
class CErrorDescUtil
{
public:
    CErrorDescUtil() = default;
    virtual ~CErrorDescUtil();

    // Writes the lines (GBK, CR LF) to the named file of the application's
    // Output folder, replacing an earlier report, and opens it with the
    // shell a second later. An empty list does nothing at all; an Output
    // folder that cannot be made is reported in a message box, a report that
    // cannot be written on the command line (the earlier one stays, not
    // opened); both count as refusals.
    static void SaveAndOpenReport(const std::vector<std::wstring>& lines, const std::wstring& fileName);
};
