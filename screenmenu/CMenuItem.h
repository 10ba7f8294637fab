#pragma once

#include "host/ui/ColorRef.h"

#include <memory>
#include <string>

namespace cad {
class Image;
}

// One entry of the screen menu: its label, the command text it sends, its
// help text and image, and its place in the panel (type, open, shown).
// Copied by value into and out of the menu tree; the images are shared.
class CMenuItem {
public:
    enum Type { command = 0, submenuHead = 1, submenuLast = 2, separator = 3 };
    enum ImageType { noImage = 0, iconImage = 1, bitmapImage = 2 };

    CMenuItem() = default;
    virtual ~CMenuItem();

    // The picture the item shows: its icon or its bitmap; null for none.
    const cad::Image* Picture() const;

    std::shared_ptr<const cad::Image> m_hBitmap;
    int m_nImageType = noImage;
    int m_nId = -1;
    int m_nType = command;
    int m_bExpanded = 0;
    int m_bShown = 0;
    std::shared_ptr<const cad::Image> m_hIcon;
    int m_ptIconX = 2;
    int m_ptIconY = 2;
    int m_nTextLeft = 30;
    std::wstring m_strLabel;
    std::wstring m_strCommand;
    std::wstring m_strHelp;
    int m_nFontHeight = 12;
    cad::ColorRef m_crText = 0;
    cad::ColorRef m_crBack = 0;
};
