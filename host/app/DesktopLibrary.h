#pragma once

#include <memory>
#include <string>

namespace cad {

class DesktopSession;

// The desktop window of cadhost --gui from its library, loaded only then;
// none, with the reason, when the library does not load or no window can
// be shown.
std::unique_ptr<DesktopSession> openDesktopSession(const std::wstring& screenshotPath, std::wstring& reason);

} // namespace cad
