#pragma once

#include "appcommon/CCommand.h"
#include "common/commands/ResultRow.h"

#include <string>
#include <vector>

// SearchDeviceByConditions: the devices of the drawing that meet one of six
// conditions; one is zoomed to and selected, several are listed.
class CSearchDeviceByConditionsCmd : public CCommand {
public:
    CSearchDeviceByConditionsCmd();
    ~CSearchDeviceByConditionsCmd() override;
    void Execute() override;

    static void SearchByNumber(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void SearchOverlapping(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void SearchUnnumbered(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void SearchUnlinked(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void SearchDuplicateNumbers(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);
    static void CheckLinkPath(std::vector<std::wstring>& headers, std::vector<ResultRow>& rows);

    // The rows of the number search for a number text (case ignored).
    static void FindByNumber(const std::wstring& strNumber, std::vector<ResultRow>& rows);
    // The rows of the overlap search for a tolerance in drawing units.
    static void FindOverlapping(double dTolerance, std::vector<ResultRow>& rows);

private:
    static void ShowResult(const std::vector<std::wstring>& headers, const std::vector<ResultRow>& rows);
};
