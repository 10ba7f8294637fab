#pragma once

#include "host/ui/UiRect.h"

namespace cad {
class Control;
}

// One control registered with a resizable dialog: where its corners follow
// (anchors, percentages of the client width and height) and how far they
// lie from those points (margins, pixels). Owned by the dialog.
struct CControlLayout
{
    cad::Control* m_pControl = nullptr;
    // A list box, whose sideways scroll may need it drawn again at once.
    bool m_bAdjustScroll = false;
    // A text or centred-image static, drawn again whenever it moves.
    bool m_bRepaint = false;
    cad::UiSize m_szTopLeftAnchor;
    cad::UiSize m_szTopLeftMargin;
    cad::UiSize m_szBottomRightAnchor;
    cad::UiSize m_szBottomRightMargin;
};
