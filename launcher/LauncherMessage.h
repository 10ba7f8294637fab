#pragma once

#include <string>

// A message box of the launcher: the text with an OK button, under the
// program's name.
void ShowLauncherMessage(const std::wstring& text);
// The same box for what the launcher was asked to do and did not do, which
// a run nobody watches also counts (notDone names it, for the run's log).
void RefuseLauncherStep(const std::wstring& text, const std::wstring& notDone);
