#pragma once

#include "host/CadApi.h"
#include "host/ui/Image.h"

#include <vector>

namespace cad {

// Images of one size for trees, lists and toolbars, addressed by index.
class CAD_API ImageList {
public:
    ImageList(int width = 16, int height = 16) : width_(width), height_(height) {}

    int width() const { return width_; }
    int height() const { return height_; }
    // Returns the new index, or -1 when the image cannot be had.
    int add(const Image& image);
    int addResource(int resourceId);
    int addFile(const std::filesystem::path& file);
    int count() const { return static_cast<int>(images_.size()); }
    const Image* image(int index) const;
    void clear() { images_.clear(); }

private:
    int width_, height_;
    std::vector<Image> images_;
};

} // namespace cad
