#pragma once

#include "host/CadApi.h"
#include "host/ui/Image.h"

#include <optional>

namespace cad
{

// What the host's top-level windows (the application frame, dialogs) share:
// the small icon of their caption bar.
class CAD_API Window
{
public:
    Window() = default;
    virtual ~Window();

    // An empty value takes the icon away.
    void setSmallIcon(std::optional<Image> icon) { smallIcon_ = std::move(icon); }
    const std::optional<Image>& smallIcon() const { return smallIcon_; }

private:
    std::optional<Image> smallIcon_;
};

} // namespace cad
