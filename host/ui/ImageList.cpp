/*
 * Collects images under consecutive indexes; resources resolve to a path and then load like files.
 */
#include "host/ui/ImageList.h"

#include "host/ui/Resources.h"

namespace cad {

int ImageList::add(const Image& image)
{
    images_.push_back(image);
    return count() - 1;
}

int ImageList::addResource(int resourceId)
{
    const auto path = Resources::instance().imagePath(resourceId);
    return path.empty() ? -1 : addFile(path);
}

int ImageList::addFile(const std::filesystem::path& file)
{
    // The list width only guides the choice of an icon entry; nothing is rescaled.
    const auto image = Image::load(file, width_);
    return image ? add(*image) : -1;
}

// The pointer refers into the vector, so a later add() or clear() can invalidate it.
const Image* ImageList::image(int index) const
{
    return index >= 0 && index < count() ? &images_[index] : nullptr;
}

} // namespace cad
