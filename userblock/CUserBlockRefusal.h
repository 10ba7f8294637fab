#pragma once

#include <string>

// What a command of the user block library was asked to do and did not do:
// the person is told (a box or the command line) and the refusal is
// reported, so that a run nobody watches does not end in success. A
// person's own Cancel or 否 is no refusal and never comes here.
class CUserBlockRefusal {
public:
    static constexpr const wchar_t* kManage = L"ManageUserBlock";
    static constexpr const wchar_t* kInsert = L"InsertUserBlock";

    // Shows the text in a box (OK) and reports it as the command's.
    static void Show(const std::wstring& command, const std::wstring& text);
    // Reports what the person was told already (a box of another piece, a
    // line of the command line) as the command's.
    static void Report(const std::wstring& command, const std::wstring& text);
};
