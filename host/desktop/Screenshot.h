#pragma once

#include <string>

namespace cad {

class Desktop;

// A picture of the whole window as a person sees it: the main window with
// the dialogs open over it, each under a title bar with its caption, on a
// canvas large enough for all of them. Written as PNG through a temporary
// file, so a failed write leaves no half a picture.
class Screenshot {
public:
    explicit Screenshot(Desktop& desktop) : desktop_(desktop) {}

    bool write(const std::wstring& path, std::wstring& error) const;

private:
    Desktop& desktop_;
};

} // namespace cad
