/*
 * Turns decoded RGBA pixels, four bytes each in unpadded rows, into a Qt pixmap.
 */
#include "host/desktop/QtPicture.h"

#include "host/ui/Image.h"

#include <QtGui/QImage>

namespace cad {

QPixmap qtPixmap(const Image& image)
{
    const QImage q(image.rgba().data(), image.width(), image.height(), image.width() * 4, QImage::Format_RGBA8888);
    return QPixmap::fromImage(q.copy());
}

} // namespace cad
