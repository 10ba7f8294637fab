#pragma once

#include "host/CadApi.h"
#include "host/ui/Window.h"

namespace cad
{

// The host's main window, the one frame around every document.
class CAD_API ApplicationFrame : public Window
{
public:
    static ApplicationFrame& instance();

private:
    ApplicationFrame() = default;
};

} // namespace cad
