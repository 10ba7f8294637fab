/*
 * Chooses the picture by image type alone, so an image held under the other type stays unused.
 */
#include "screenmenu/CMenuItem.h"

#include "host/ui/Image.h"

CMenuItem::~CMenuItem() = default;

const cad::Image* CMenuItem::Picture() const
{
    if (m_nImageType == iconImage)
        return m_hIcon.get();
    if (m_nImageType == bitmapImage)
        return m_hBitmap.get();
    return nullptr;
}
