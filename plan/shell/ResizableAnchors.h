#pragma once

#include "appcommon/CResizableDialog.h"

// The anchors of the resizable dialogs under the names the floor-plan
// module's dialogs use: the same values as CResizableDialog's, defined there
// once.
inline constexpr cad::UiSize ANCHOR_NONE = CResizableDialog::AnchorNone;
inline constexpr cad::UiSize ANCHOR_TOP_LEFT = CResizableDialog::AnchorTopLeft;
inline constexpr cad::UiSize ANCHOR_TOP_CENTER = CResizableDialog::AnchorTopCenter;
inline constexpr cad::UiSize ANCHOR_TOP_RIGHT = CResizableDialog::AnchorTopRight;
inline constexpr cad::UiSize ANCHOR_MIDDLE_LEFT = CResizableDialog::AnchorMiddleLeft;
inline constexpr cad::UiSize ANCHOR_MIDDLE_CENTER = CResizableDialog::AnchorMiddleCenter;
inline constexpr cad::UiSize ANCHOR_MIDDLE_RIGHT = CResizableDialog::AnchorMiddleRight;
inline constexpr cad::UiSize ANCHOR_BOTTOM_LEFT = CResizableDialog::AnchorBottomLeft;
inline constexpr cad::UiSize ANCHOR_BOTTOM_CENTER = CResizableDialog::AnchorBottomCenter;
inline constexpr cad::UiSize ANCHOR_BOTTOM_RIGHT = CResizableDialog::AnchorBottomRight;
