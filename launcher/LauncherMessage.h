#pragma once

#include <string>

// A message box of the launcher: the text with an OK button, under the
// program's name.
void ShowLauncherMessage(const std::wstring& text);
