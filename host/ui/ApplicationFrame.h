#pragma once

#include "host/CadApi.h"
#include "host/ui/Window.h"

#include <string>

namespace cad
{

// The host's main window, the one frame around every document.
class CAD_API ApplicationFrame : public Window
{
public:
    static ApplicationFrame& instance();

    // The caption a module gives the main window (empty: the host's own);
    // the driver shows each new one.
    void setTitle(const std::wstring& title);
    const std::wstring& title() const { return title_; }

private:
    ApplicationFrame() = default;

    std::wstring title_;
};

} // namespace cad
