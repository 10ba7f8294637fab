/*
 * Paints a dialog, or a bare cell canvas, into a bitmap through cairo and can write the result as
 * a PNG. Rendering draws the window frame and caption first, then moves the cairo origin to the
 * client area, paints the visible controls by kind, and last replays what the dialog itself
 * painted on a canvas. The brush class holds the drawing primitives, and the paint functions build
 * each control from them. They all share one cairo context, so its origin, clip and font size
 * carry over from call to call, and a primitive that changes the clip must restore it.
 */
#include "host/ui/DialogRenderer.h"

#include "host/graphics/Bitmap.h"
#include "host/graphics/FontFallback.h"
#include "host/graphics/RenderSurface.h"
#include "host/graphics/gs/GsDevice.h"
#include "host/ui/Button.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/ColorRef.h"
#include "host/ui/Control.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"
#include "host/ui/Image.h"
#include "host/ui/ListBox.h"
#include "host/ui/ListView.h"
#include "host/ui/PreviewStatic.h"
#include "host/ui/StaticText.h"
#include "host/ui/SystemColors.h"
#include "host/ui/SystemMetrics.h"
#include "host/ui/TabControl.h"

#include <cairo.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>

namespace cad {

namespace {

// Passed to cairo as the font size, and used again in the brush's text method to place the
// baseline.
constexpr double kDialogFontPixels = 12.0;
constexpr int kDialogRowHeight = 16;  // list entries, tab row
// A combo box's rectangle can be taller than its closed part; painting stops at this height.
constexpr int kDialogComboHeight = 21;

enum class TextAlign { left, center, right };

// Draws the parts of a dialog on a cairo context whose origin is the
// client area's top-left corner, in whole pixels.
class DialogPictureBrush {
public:
    // The context is borrowed, so it must outlive the brush and is not freed here. Antialiasing is
    // off so that one-pixel lines and fills keep hard edges; text turns it on for itself. The font
    // size has to be set before any text is measured, since the advance is taken from this
    // context.
    explicit DialogPictureBrush(cairo_t* cr) : cr_(cr)
    {
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_NONE);
        cairo_set_font_size(cr_, kDialogFontPixels);
        cairo_set_line_width(cr_, 1.0);
    }

    // Cairo takes channels from 0 to 1, so a channel of 208 becomes about 0.816.
    void color(ColorRef c) { cairo_set_source_rgb(cr_, redOf(c) / 255.0, greenOf(c) / 255.0, blueOf(c) / 255.0); }
    void color(SystemColor c) { color(SystemColors::get(c)); }

    // Right and bottom are exclusive: a rectangle from 10 to 13 covers pixels 10, 11 and 12.
    void fill(const UiRect& r, ColorRef c)
    {
        color(c);
        cairo_rectangle(cr_, r.left, r.top, r.width(), r.height());
        cairo_fill(cr_);
    }

    // A one-pixel line through pixel centres, both ends included.
    void line(int x0, int y0, int x1, int y1, ColorRef c)
    {
        // The half pixel puts the stroke on the middle of a pixel row or column; on whole
        // coordinates a one-pixel line would straddle two of them.
        color(c);
        cairo_move_to(cr_, x0 + 0.5, y0 + 0.5);
        cairo_line_to(cr_, x1 + 0.5, y1 + 0.5);
        cairo_stroke(cr_);
        // Cairo's default butt caps stop the stroke at the end point, in the middle of the last
        // pixel, and a line of zero length strokes nothing. Filling the end pixel makes the end
        // inclusive in both cases.
        fill({x1, y1, x1 + 1, y1 + 1}, c);
    }

    // The border lies inside the rectangle. Since right and bottom are exclusive, the far lines
    // run at right - 1 and bottom - 1; an empty rectangle draws nothing.
    void frame(const UiRect& r, ColorRef c)
    {
        if (r.isEmpty())
            return;
        line(r.left, r.top, r.right - 1, r.top, c);
        line(r.left, r.bottom - 1, r.right - 1, r.bottom - 1, c);
        line(r.left, r.top, r.left, r.bottom - 1, c);
        line(r.right - 1, r.top, r.right - 1, r.bottom - 1, c);
    }

    // Shadow above and left, highlight below and right: a sunken well.
    void sunken(const UiRect& r)
    {
        fill(r, SystemColors::get(SystemColor::window));
        frame(r, SystemColors::get(SystemColor::buttonShadow));
    }

    // Thick marks the default push button: its border is two pixels wide in the highlight colour,
    // made of one frame and a second frame one pixel further in.
    void raised(const UiRect& r, bool thick)
    {
        fill(r, SystemColors::get(SystemColor::buttonFace));
        frame(r, SystemColors::get(thick ? SystemColor::highlight : SystemColor::buttonShadow));
        if (thick)
            frame({r.left + 1, r.top + 1, r.right - 1, r.bottom - 1}, SystemColors::get(SystemColor::highlight));
    }

    // One line of text, vertically centred in the rectangle and clipped to it.
    void text(const UiRect& r, const std::wstring& text, TextAlign align, ColorRef c)
    {
        if (text.empty() || r.isEmpty())
            return;
        // The advance is measured with the same font fallback that later shows the text, so
        // centred and right-aligned text lines up even when characters come from different fonts.
        FontFallback& fonts = FontFallback::standard();
        const double advance = fonts.advance(cr_, text);
        // Left and right alignment keep two pixels off the edge. Centred text wider than the
        // rectangle starts left of it, and the clip then cuts both ends.
        const double x = align == TextAlign::left     ? r.left + 2.0
                         : align == TextAlign::center ? r.left + (r.width() - advance) / 2.0
                                                      : r.right - 2.0 - advance;
        // Save and restore confine the clip, the grey antialiasing and the colour to this one
        // text; without them later shapes would be clipped to this rectangle.
        cairo_save(cr_);
        cairo_rectangle(cr_, r.left, r.top, r.width(), r.height());
        cairo_clip(cr_);
        cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
        color(c);
        // Cairo places text by its baseline, not its top. The factor 0.7 stands for the height of
        // capitals, so in a 16-pixel row the baseline falls (16 + 8.4) / 2 = 12.2 pixels below the
        // top.
        cairo_move_to(cr_, x, r.top + (r.height() + kDialogFontPixels * 0.7) / 2.0);
        fonts.show(cr_, text);
        cairo_restore(cr_);
    }

    // Shorthand for text in the normal window text colour.
    void text(const UiRect& r, const std::wstring& s, TextAlign align = TextAlign::left)
    {
        text(r, s, align, SystemColors::get(SystemColor::windowText));
    }

    // The scroll bars' size grip: three pairs of diagonal lines, shadow
    // below highlight, towards the bottom-right corner.
    void sizeGrip(const UiRect& r)
    {
        const int right = r.right - 1, bottom = r.bottom - 1;
        // Each round draws one highlight diagonal and two shadow ones next to it, further from the
        // corner, then steps on by 4. A 16-pixel square gives d = 2, 6 and 10; a smaller one gets
        // fewer groups, and one of 6 pixels or less gets none.
        for (int d = 2; d + 4 < std::min(r.width(), r.height()); d += 4) {
            line(right - d, bottom, right, bottom - d, SystemColors::get(SystemColor::buttonHighlight));
            for (int s = d + 1; s <= d + 2; ++s)
                line(right - s, bottom, right, bottom - s, SystemColors::get(SystemColor::buttonShadow));
        }
    }

    // A check box or radio button's box; checked shows a mark, the third
    // state a grey one.
    void checkMark(const UiRect& box, int state)
    {
        sunken(box);
        if (state == 0)
            return;
        // The mark is inset by 3 pixels on each side, so a 13-pixel box holds a 7-pixel square.
        // State 2 is the grey third state; any other nonzero state counts as checked.
        const UiRect mark{box.left + 3, box.top + 3, box.right - 3, box.bottom - 3};
        fill(mark, SystemColors::get(state == 2 ? SystemColor::grayText : SystemColor::windowText));
    }

    // Items are painted in the order they were recorded, so a later item covers an earlier one.
    // Coordinates are used as recorded, relative to the context's current origin.
    void canvas(const CellCanvas& items)
    {
        for (const auto& item : items.items()) {
            switch (item.op) {
            case CellCanvas::Op::fill: fill(item.rect, item.color); break;
            case CellCanvas::Op::text: text(item.rect, item.text, TextAlign::left, item.color); break;
            case CellCanvas::Op::pushButton: raised(item.rect, false); break;
            case CellCanvas::Op::checkBox:
                // The box is 13 pixels square, 2 pixels in from the left and centred vertically:
                // in a row 21 pixels high it starts (21 - 13) / 2 = 4 pixels down.
                checkMark({item.rect.left + 2, item.rect.top + (item.rect.height() - 13) / 2, item.rect.left + 15,
                           item.rect.top + (item.rect.height() - 13) / 2 + 13},
                          item.state);
                break;
            case CellCanvas::Op::sizeGrip: sizeGrip(item.rect); break;
            case CellCanvas::Op::dottedLine:
                // Every second pixel is filled, starting with the leftmost, along the top edge of
                // the item's rectangle; its height plays no part.
                for (int x = item.rect.left; x < item.rect.right; x += 2)
                    fill({x, item.rect.top, x + 1, item.rect.top + 1}, item.color);
                break;
            case CellCanvas::Op::image:
                if (item.picture)
                    image(item.rect, *item.picture, item.clip);
                break;
            }
        }
    }

    // What a preview's graphics device last drew, stretched to the control.
    void devicePicture(const UiRect& r, const Bitmap& picture)
    {
        if (r.isEmpty() || picture.isEmpty())
            return;
        cairo_surface_t* source = newSurface(CAIRO_FORMAT_RGB24, picture.width(), picture.height());
        if (!source)
            return;
        unsigned char* data = cairo_image_surface_get_data(source);
        const int stride = cairo_image_surface_get_stride(source);
        for (int y = 0; y < picture.height(); ++y) {
            // Rows are found by the stride, which cairo gives in bytes, so the offset is applied
            // to the byte pointer before the cast to 32-bit pixels.
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            // Cairo's RGB24 also uses 32 bits a pixel and leaves the top byte unused, so that byte
            // is cleared here.
            for (int x = 0; x < picture.width(); ++x)
                row[x] = picture.pixel(x, y) & 0xFFFFFFu;
        }
        // The clip is the target rectangle itself, and the filter stays at cairo's default, which
        // smooths the scaled picture. The call also frees the surface.
        stretch(source, r, r, false);
    }

    // A picture stretched to the rectangle; cairo wants premultiplied
    // native-endian ARGB.
    void image(const UiRect& r, const Image& picture, const UiRect& clip)
    {
        // Empty sizes are turned away here because stretch divides by the picture's width and
        // height.
        if (r.isEmpty() || clip.isEmpty() || picture.width() <= 0 || picture.height() <= 0)
            return;
        cairo_surface_t* source = newSurface(CAIRO_FORMAT_ARGB32, picture.width(), picture.height());
        if (!source)
            return;
        unsigned char* data = cairo_image_surface_get_data(source);
        const int stride = cairo_image_surface_get_stride(source);
        const auto& rgba = picture.rgba();
        for (int y = 0; y < picture.height(); ++y) {
            auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
            for (int x = 0; x < picture.width(); ++x) {
                // The source holds four bytes a pixel in the order red, green, blue, alpha, row
                // after row without padding. In a picture 16 pixels wide, pixel (2, 1) starts at
                // byte (16 + 2) * 4 = 72.
                const std::size_t at = (static_cast<std::size_t>(y) * picture.width() + x) * 4;
                const std::uint32_t a = rgba[at + 3];
                // Each channel is scaled by alpha with the fraction dropped: red 200 at alpha 128
                // becomes 200 * 128 / 255 = 100. A channel thus never exceeds its alpha, as
                // cairo's format demands.
                const auto premultiplied = [&](std::size_t i) { return static_cast<std::uint32_t>(rgba[i]) * a / 255; };
                row[x] = (a << 24) | (premultiplied(at) << 16) | (premultiplied(at + 1) << 8) | premultiplied(at + 2);
            }
        }
        stretch(source, r, clip, true);
    }

private:
    // A surface to fill, flushed; null when cairo cannot make it.
    static cairo_surface_t* newSurface(cairo_format_t format, int width, int height)
    {
        cairo_surface_t* source = cairo_image_surface_create(format, width, height);
        // Cairo reports failure through the status of the surface it returns, not through a null
        // pointer. The failed surface is still released before null is handed to the caller.
        if (cairo_surface_status(source) != CAIRO_STATUS_SUCCESS) {
            cairo_surface_destroy(source);
            return nullptr;
        }
        // Cairo requires a flush before the pixels are touched directly; the matching mark_dirty
        // is in stretch.
        cairo_surface_flush(source);
        return source;
    }

    // Paints the filled surface stretched to r, inside clip, and frees it;
    // nearest keeps icon pixels sharp.
    void stretch(cairo_surface_t* source, const UiRect& r, const UiRect& clip, bool nearest)
    {
        // The pixels were written behind cairo's back, so it must be told before it reads the
        // surface again.
        cairo_surface_mark_dirty(source);
        const int width = cairo_image_surface_get_width(source);
        const int height = cairo_image_surface_get_height(source);
        cairo_save(cr_);
        // Two successive clips intersect, so only pixels inside both r and clip are painted. Both
        // are set before the translate and scale because they are given in the brush's own
        // coordinates.
        cairo_rectangle(cr_, r.left, r.top, r.width(), r.height());
        cairo_clip(cr_);
        cairo_rectangle(cr_, clip.left, clip.top, clip.width(), clip.height());
        cairo_clip(cr_);
        cairo_translate(cr_, r.left, r.top);
        // After this, one unit is one source pixel: a 16-pixel picture in a 32-pixel rectangle is
        // scaled by 2. The source must be set after the scale, since cairo fixes its placement by
        // the transformation in force at that moment.
        cairo_scale(cr_, static_cast<double>(r.width()) / width, static_cast<double>(r.height()) / height);
        cairo_set_source_surface(cr_, source, 0, 0);
        if (nearest)
            cairo_pattern_set_filter(cairo_get_source(cr_), CAIRO_FILTER_NEAREST);
        cairo_paint(cr_);
        // The restore makes the context drop its reference to the source, so the destroy that
        // follows releases the last one held here.
        cairo_restore(cr_);
        cairo_surface_destroy(source);
    }

    cairo_t* cr_;
};

// If a control has both styles, center wins; with neither, the text goes left.
TextAlign alignOf(const Control& c)
{
    return c.hasStyle(L"center") ? TextAlign::center : c.hasStyle(L"right") ? TextAlign::right : TextAlign::left;
}

// Cells are laid out from row 0 and column 0, one pixel inside the border, until the next one
// would start past the grid's edge.
void paintGrid(DialogPictureBrush& brush, const Grid& grid)
{
    const UiRect r = grid.rect();
    brush.sunken(r);
    int y = r.top + 1;
    for (int row = 0; row < grid.rowCount() && y < r.bottom; ++row) {
        const int h = grid.rowHeight(row);
        int x = r.left + 1;
        for (int col = 0; col < grid.columnCount() && x < r.right; ++col) {
            const int w = grid.columnWidth(col);
            // A column without width is hidden: it takes no room and draws neither cell nor lines.
            if (w <= 0)
                continue;
            // The last row and column are cut one pixel short of the edge, which leaves room for
            // the grid's own border.
            const UiRect cell{x, y, std::min(x + w, r.right - 1), std::min(y + h, r.bottom - 1)};
            const bool fixed = row < grid.fixedRowCount() || col < grid.fixedColumnCount();
            if (fixed)
                brush.fill(cell, SystemColors::get(SystemColor::buttonFace));
            // The frame reaches one pixel up and left of the cell so that neighbours share a line.
            // A cell from 11 to 61 has its right line at 60, and the next cell, starting at 61,
            // draws its left line at 60 too.
            brush.frame({cell.left - 1, cell.top - 1, cell.right, cell.bottom}, rgb(208, 208, 208));
            // A cell's own text colour (rows marked red or green) shows as the grid shows it.
            const ColorRef ink = grid.itemFgColor(row, col);
            brush.text(cell, grid.itemText(row, col), fixed ? TextAlign::center : TextAlign::left,
                       ink != kDefaultColor ? ink : SystemColors::get(SystemColor::windowText));
            x += w;
        }
        y += h;
    }
    // The frames of the first row and column have run over the top and left border, so the border
    // is drawn again at the end.
    brush.frame(r, SystemColors::get(SystemColor::buttonShadow));
}

// Shared by list boxes and list views, which pass in how to get a row's text and whether it is
// selected. Only rows that fit whole are drawn, and the callbacks are asked for those alone: a
// rectangle 50 pixels high holds 3 rows, ending at 17, 33 and 49.
void paintRows(DialogPictureBrush& brush, const UiRect& r, int count, const auto& textOf, const auto& isSelected)
{
    for (int i = 0; i < count && r.top + 1 + (i + 1) * kDialogRowHeight <= r.bottom; ++i) {
        const int top = r.top + 1 + i * kDialogRowHeight;
        const UiRect row{r.left + 1, top, r.right - 1, top + kDialogRowHeight};
        const bool selected = isSelected(i);
        if (selected)
            brush.fill(row, SystemColors::get(SystemColor::highlight));
        brush.text(row, textOf(i), TextAlign::left,
                   SystemColors::get(selected ? SystemColor::highlightText : SystemColor::windowText));
    }
}

// Chooses the drawing by the control's kind. The static_casts below rely on kind() matching the
// object's real class, so a class that reports one of these kinds must derive from the type cast
// to here.
void paintControl(DialogPictureBrush& brush, const Control& c)
{
    const UiRect r = c.rect();
    const ColorRef ink = SystemColors::get(c.isEnabled() ? SystemColor::windowText : SystemColor::grayText);
    switch (c.kind()) {
    case ControlKind::staticText: {
        // A dialog may give a static its own text colour.
        const auto* text = dynamic_cast<const StaticText*>(&c);
        // A disabled static keeps the grey ink even if it has its own colour. The cast can give
        // null, and the text is then drawn in the normal ink.
        const bool own = c.isEnabled() && text && text->textColor() != kDefaultColor;
        brush.text(r, c.text(), alignOf(c), own ? text->textColor() : ink);
        break;
    }
    case ControlKind::groupBox:
        // The frame starts 6 pixels down so that its top line runs through the middle of the
        // 13-pixel caption.
        brush.frame({r.left, r.top + 6, r.right, r.bottom}, SystemColors::get(SystemColor::buttonShadow));
        // Clears the frame line behind the caption before the text goes on. It allows 12 pixels a
        // character, the width of a wide one, so 5 characters clear from left + 6 to left + 72,
        // more than Latin text needs.
        brush.fill({r.left + 6, r.top, r.left + 12 + 6 * static_cast<int>(c.text().size()) * 2, r.top + 13},
                   SystemColors::get(SystemColor::buttonFace));
        brush.text({r.left + 6, r.top, r.right - 6, r.top + 13}, c.text(), TextAlign::left, ink);
        break;
    case ControlKind::button:
        brush.raised(r, static_cast<const Button&>(c).isDefault());
        brush.text(r, c.text(), TextAlign::center, ink);
        break;
    case ControlKind::checkBox:
    case ControlKind::radio: {
        const int top = r.top + (r.height() - 13) / 2;
        brush.checkMark({r.left, top, r.left + 13, top + 13}, static_cast<const Button&>(c).check());
        brush.text({r.left + 16, r.top, r.right, r.bottom}, c.text(), TextAlign::left, ink);
        break;
    }
    case ControlKind::edit:
        brush.sunken(r);
        // Text is centred in its rectangle, so the height is held to 22 pixels; in a tall edit box
        // the text then stays at the top instead of sinking to the middle.
        brush.text({r.left + 1, r.top, r.right - 1, std::min(r.bottom, r.top + 22)}, c.text(), TextAlign::left, ink);
        break;
    case ControlKind::comboBox:
    case ControlKind::colorCombo: {
        // A closed combo box shows its edit part; the rest is the drop list's.
        const UiRect box{r.left, r.top, r.right, std::min(r.bottom, r.top + kDialogComboHeight)};
        brush.sunken(box);
        // The drop button is 16 pixels wide and sits inside the border; the text below stops one
        // pixel before it.
        brush.raised({box.right - 17, box.top + 1, box.right - 1, box.bottom - 1}, false);
        brush.text({box.left + 1, box.top, box.right - 18, box.bottom}, c.text(), TextAlign::left, ink);
        break;
    }
    case ControlKind::listBox: {
        const auto& list = static_cast<const ListBox&>(c);
        brush.sunken(r);
        paintRows(brush, r, list.count(), [&](int i) { return list.itemText(i); },
                  [&](int i) { return list.isSelected(i); });
        break;
    }
    case ControlKind::listView: {
        const auto& view = static_cast<const ListView&>(c);
        brush.sunken(r);
        int x = r.left + 1;
        for (int col = 0; col < view.columnCount(); ++col) {
            const UiRect head{x, r.top + 1, std::min(x + view.columnWidth(col), r.right - 1),
                              r.top + 1 + kDialogRowHeight};
            brush.raised(head, false);
            brush.text(head, view.columnHeading(col));
            x += view.columnWidth(col);
        }
        // Moving the top down by one row height makes the first entry start at r.top + 17, just
        // where the headings end. Rows show the first column's text and are drawn without a
        // selection.
        paintRows(brush, {r.left, r.top + kDialogRowHeight, r.right, r.bottom}, view.itemCount(),
                  [&](int i) { return view.itemText(i, 0); }, [](int) { return false; });
        break;
    }
    case ControlKind::tab: {
        const auto& tabs = static_cast<const TabControl&>(c);
        // The page's frame begins under the 20-pixel tab strip and is drawn first, so the tabs
        // cover its top line where they meet it.
        brush.frame({r.left, r.top + kDialogRowHeight + 4, r.right, r.bottom},
                    SystemColors::get(SystemColor::buttonShadow));
        int x = r.left;
        for (int i = 0; i < tabs.itemCount(); ++i) {
            // Tabs are sized at 12 pixels a character plus 12 of padding, so a four-letter label
            // gives a tab 60 pixels wide.
            const int w = 12 + 12 * static_cast<int>(tabs.itemText(i).size());
            // The current tab starts 2 pixels higher than the others, which makes it stand out.
            const UiRect tab{x, r.top + (i == tabs.curSel() ? 0 : 2), x + w, r.top + kDialogRowHeight + 4};
            brush.raised(tab, false);
            brush.text(tab, tabs.itemText(i), TextAlign::center, ink);
            x += w;
        }
        break;
    }
    case ControlKind::grid: paintGrid(brush, static_cast<const Grid&>(c)); break;
    case ControlKind::preview: {
        // Sunken and empty until its graphics device has drawn something;
        // a caption under the picture on the dialog's face.
        const auto* preview = dynamic_cast<const PreviewStatic*>(&c);
        // This test must come first: the device is dereferenced in the other branch, which is
        // reached only when there is something to show.
        if (!preview || preview->showsNothing()) {
            brush.sunken(r);
        } else {
            const Bitmap& picture = preview->device()->bitmap();
            brush.fill(r, SystemColors::get(SystemColor::buttonFace));
            // The control decides where the picture goes from the picture's own size, and the face
            // colour filled before shows around it.
            brush.devicePicture(preview->pictureArea(r, picture.width(), picture.height()), picture);
        }
        if (preview)
            brush.text(preview->captionArea(r), preview->text(), TextAlign::center);
        break;
    }
    // Other kinds get an empty well, so they still mark their place in the picture.
    default: brush.sunken(r); break;
    }
}

} // namespace

Bitmap DialogRenderer::render(Dialog& dialog)
{
    const UiRect window = dialog.windowRect();
    RenderOptions options;
    // At least one pixel each way, so a window without size still asks for a valid surface.
    options.width = std::max(window.width(), 1);
    options.height = std::max(window.height(), 1);
    RenderSurface surface(options);
    if (!surface.isValid())
        return {};
    cairo_t* cr = surface.context();
    DialogPictureBrush brush(cr);
    // The client origin comes in screen coordinates. Subtracting the window's corner gives its
    // place in the bitmap: a window at x = 100 with its client area at 104 puts the origin at 4.
    const UiPoint origin = dialog.clientToScreen({0, 0});
    const UiRect client = dialog.clientRect();
    // The frame: a white caption bar with the caption over a grey border.
    const UiRect whole{0, 0, window.width(), window.height()};
    brush.fill(whole, SystemColors::get(SystemColor::window));
    brush.frame(whole, SystemColors::get(SystemColor::buttonShadow));
    const int captionTop = SystemMetrics::get(SystemMetric::sizeFrameHeight);
    const int captionBottom = origin.y - window.top;
    brush.text({origin.x - window.left + 4, captionTop, window.width() - 4, captionBottom}, dialog.caption());

    // From here on coordinates are relative to the client area, as the controls' rectangles are.
    // The brush uses the same context and follows the move, so the frame and caption had to be
    // drawn before; the clip keeps controls from painting over them.
    cairo_translate(cr, origin.x - window.left, origin.y - window.top);
    cairo_rectangle(cr, 0, 0, client.width(), client.height());
    cairo_clip(cr);
    brush.fill(client, SystemColors::get(SystemColor::buttonFace));
    // Group boxes lie behind the controls they frame.
    for (bool groups : {true, false})
        for (const Control* c : dialog.controls())
            if (c->isVisible() && (c->kind() == ControlKind::groupBox) == groups)
                paintControl(brush, *c);
    CellCanvas canvas;
    // The dialog's own drawing comes after the controls and so lies on top of them.
    dialog.paint(canvas);
    brush.canvas(canvas);

    Bitmap picture;
    surface.finish(&picture, nullptr);
    return picture;
}

// The canvas is drawn without a window frame, on the button face colour, with its (0, 0) at the
// picture's top-left corner.
Status DialogRenderer::renderCanvasPng(const CellCanvas& canvas, UiSize size, const std::wstring& path)
{
    RenderOptions options;
    options.width = std::max(size.width, 1);
    options.height = std::max(size.height, 1);
    RenderSurface surface(options);
    if (!surface.isValid())
        return Status::invalidInput;
    DialogPictureBrush brush(surface.context());
    brush.fill({0, 0, options.width, options.height}, SystemColors::get(SystemColor::buttonFace));
    brush.canvas(canvas);
    Bitmap picture;
    surface.finish(&picture, nullptr);
    return picture.isEmpty() ? Status::invalidInput : picture.writePng(path);
}

Status DialogRenderer::renderPng(Dialog& dialog, const std::wstring& path)
{
    const Bitmap picture = render(dialog);
    // An empty picture means that rendering failed, and no file is written for it.
    return picture.isEmpty() ? Status::invalidInput : picture.writePng(path);
}

} // namespace cad
