#pragma once

#include "appcommon/CCommand.h"
#include "common/commands/ResultRow.h"

#include <string>
#include <vector>

// SearchDeviceByConditions: the devices of the drawing that meet one of six
// conditions (found by CDeviceSearch); one is zoomed to and selected,
// several are listed.
class CSearchDeviceByConditionsCmd : public CCommand {
public:
    CSearchDeviceByConditionsCmd() = default;
    ~CSearchDeviceByConditionsCmd() override = default;
    void Execute() override;

    // Each asks what it needs, names the columns and fills the rows.
    static void SearchByNumber(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void SearchOverlapping(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void SearchUnnumbered(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void SearchUnlinked(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void SearchDuplicateNumbers(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void CheckLinkPath(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);

private:
    static void ShowResult(const std::vector<std::wstring>& headers, const std::vector<ResultRow>& rows);
};
