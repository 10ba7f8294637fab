/*
 * Paints the cell's bitmap into its place on the dialog, unscaled from the top left corner and cut
 * to the smaller of the two sizes.
 */
#include "userblock/CUserBlockPreview.h"

#include "host/graphics/Bitmap.h"
#include "host/ui/CellCanvas.h"

#include <algorithm>
#include <cstdint>

CUserBlockPreview::CUserBlockPreview() { SetFollowsCurrentView(true); }

CUserBlockPreview::~CUserBlockPreview() = default;

void CUserBlockPreview::onPaintSelf(cad::CellCanvas& canvas)
{
    onPaint();
    const cad::Bitmap picture = GetBitmap();
    const cad::UiRect place = rect();
    // One fill per run of equal pixels in a row: the black ground makes
    // most rows a few runs.
    for (int y = 0; y < std::min(picture.height(), place.height()); ++y)
        for (int x = 0; x < std::min(picture.width(), place.width());) {
            // Pixels A A A B give the runs 0 to 3 and 3 to 4: end is exclusive, and starting it at
            // x + 1 makes every pass advance.
            const std::uint32_t colour = picture.pixel(x, y);
            int end = x + 1;
            while (end < std::min(picture.width(), place.width()) && picture.pixel(end, y) == colour)
                ++end;
            canvas.fill({place.left + x, place.top + y, place.left + end, place.top + y + 1},
                        cad::rgb((colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF));
            x = end;
        }
}
