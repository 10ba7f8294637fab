#pragma once

#include <string>

// What a command of this module was asked to do and did not do: the person
// is told (the command line or a box) and the refusal is reported, so that
// a run nobody watches does not end in success. A person's own Cancel is no
// refusal and never comes here.
class CCompareRefusal {
public:
    // Prints the text (as the command line shows it, with its line feeds)
    // and reports it as the command's.
    static void Say(const std::wstring& command, const std::wstring& text);
    // Shows the text in a box (OK) and reports it as the command's.
    static void Show(const std::wstring& command, const std::wstring& text);
};
