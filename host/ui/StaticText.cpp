/*
 * Shows text or an image, the image taking precedence in describe once one is loaded.
 */
#include "host/ui/StaticText.h"

#include "host/ui/Resources.h"

namespace cad {

StaticText::StaticText(ControlKind kind) : Control(kind) {}

bool StaticText::loadImage(int resourceId)
{
    const auto path = Resources::instance().imagePath(resourceId);
    // An unknown id stops here and keeps the former image.
    return !path.empty() && loadImageFile(path);
}

bool StaticText::loadImageFile(const std::filesystem::path& file)
{
    // A failed load clears any earlier image, so describe falls back to the text.
    image_ = Image::load(file);
    return image_.has_value();
}

std::wstring StaticText::describe() const
{
    if (image_)
        return L"<image " + std::to_wstring(image_->width()) + L"x" + std::to_wstring(image_->height()) + L">";
    return text();
}

} // namespace cad
