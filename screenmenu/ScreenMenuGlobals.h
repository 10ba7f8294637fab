#pragma once

#include <string>

// The application folder: the folder above the screen menu module's own.
std::wstring ScreenMenuApplicationFolder();
