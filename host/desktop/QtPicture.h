#pragma once

#include <QtGui/QPixmap>

namespace cad {

class Image;

// Pictures cross between the host's decoded images and Qt here.
QPixmap qtPixmap(const Image& image);

} // namespace cad
