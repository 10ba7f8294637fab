#pragma once

#include <string>

// Sends a menu row's command text to the current drawing's command line,
// as typed: with nothing preselected two escapes end whatever runs first;
// a pick-first selection is kept for the command to meet.
void RunMenuCommand(const std::wstring& command);
