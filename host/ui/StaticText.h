#pragma once

#include "host/ui/Control.h"
#include "host/ui/ColorRef.h"
#include "host/ui/Image.h"

#include <optional>

namespace cad {

// Static text, group box, picture or any plain window: a text, an optional
// picture and a text colour. With the "notify" style it reports clicks.
class CAD_API StaticText : public Control {
public:
    explicit StaticText(ControlKind kind = ControlKind::staticText);

    void setImage(std::optional<Image> image) { image_ = std::move(image); }
    const std::optional<Image>& image() const { return image_; }
    // Loads an image resource or file; false when it cannot be decoded.
    bool loadImage(int resourceId);
    bool loadImageFile(const std::filesystem::path& file);

    ColorRef textColor() const { return textColor_; }
    void setTextColor(ColorRef color) { textColor_ = color; }

    std::wstring describe() const override;

private:
    std::optional<Image> image_;
    ColorRef textColor_ = kDefaultColor;
};

} // namespace cad
