// The window of a dialog: its frame, size notifications of every kind,
// placement, the tracking sizes asked while the user sizes it, the
// non-client hit test, and the picture of a dialog with what it paints.

#include "UiTestFixture.h"

#include "host/graphics/Bitmap.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/Dialog.h"
#include "host/ui/DialogRenderer.h"
#include "host/ui/HitTest.h"
#include "host/ui/ScriptLine.h"
#include "host/ui/StaticText.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

using namespace cad;

namespace {

// Dialog 104 of HostTest: 187 x 63 units, 281 x 95 client pixels.
constexpr int kClientW = 281, kClientH = 95;
// The frame: a border of 4 on each side, the caption of 23 above.
constexpr int kFrameW = 8, kFrameH = 31;

struct SizeEvent {
    SizeKind kind;
    int width, height;
    bool operator==(const SizeEvent&) const = default;
};

class WindowDialog : public Dialog {
public:
    WindowDialog() : Dialog(104) {}

    std::vector<SizeEvent> sizes;
    std::optional<MinMaxInfo> limits;  // given in place of the defaults
    int askedLimits = 0;

    void onSize(SizeKind kind, int width, int height) override { sizes.push_back({kind, width, height}); }
    void onGetMinMaxInfo(MinMaxInfo& info) override
    {
        ++askedLimits;
        if (limits) {
            info.minTrackSize = limits->minTrackSize;
            info.maxTrackSize = limits->maxTrackSize;
        }
    }
};

class DialogWindowTest : public UiTestFixture {
protected:
    void SetUp() override
    {
        UiTestFixture::SetUp();
        ASSERT_TRUE(dialog.create());
        dialog.sizes.clear();
    }
    void TearDown() override
    {
        dialog.destroy();
        UiTestFixture::TearDown();
    }

    WindowDialog dialog;
};

} // namespace

TEST_F(DialogWindowTest, NewDialogIsCentredWithItsFrame)
{
    const int w = kClientW + kFrameW, h = kClientH + kFrameH;
    EXPECT_EQ(dialog.windowRect(), (UiRect{(1920 - w) / 2, (1080 - h) / 2, (1920 - w) / 2 + w, (1080 - h) / 2 + h}));
    EXPECT_EQ(dialog.clientRect(), (UiRect{0, 0, kClientW, kClientH}));
    const UiRect win = dialog.windowRect();
    EXPECT_EQ(dialog.clientToScreen({0, 0}), (UiPoint{win.left + 4, win.top + 27}));
    EXPECT_EQ(dialog.screenToClient(dialog.clientToScreen({5, 7})), (UiPoint{5, 7}));

    // Moving alone sends no size notification; sizing does.
    dialog.setWindowPos({10, 20, 10 + w, 20 + h});
    EXPECT_TRUE(dialog.sizes.empty());
    dialog.resize(300, 200);
    EXPECT_EQ(dialog.windowRect(), (UiRect{10, 20, 10 + 300 + kFrameW, 20 + 200 + kFrameH}));
    EXPECT_EQ(dialog.sizes, (std::vector<SizeEvent>{{SizeKind::restored, 300, 200}}));
}

TEST_F(DialogWindowTest, MaximizeMinimizeAndRestoreTellTheirKinds)
{
    WindowDialog other;
    ASSERT_TRUE(other.create());
    other.sizes.clear();
    const UiRect normal = dialog.windowRect();

    dialog.showWindow(sw::showMaximized);
    EXPECT_TRUE(dialog.isZoomed());
    // The border lies outside the screen; the client fills it below the caption.
    EXPECT_EQ(dialog.windowRect(), (UiRect{-4, -4, 1924, 1084}));
    dialog.showWindow(sw::minimize);
    EXPECT_TRUE(dialog.isIconic());
    EXPECT_EQ(dialog.clientRect(), (UiRect{}));
    EXPECT_EQ(dialog.windowPlacement().flags, WindowPlacement::kRestoreToMaximized);
    dialog.showWindow(sw::restore);  // back to maximized
    dialog.showWindow(sw::showNormal);
    EXPECT_EQ(dialog.windowRect(), normal);

    EXPECT_EQ(dialog.sizes, (std::vector<SizeEvent>{{SizeKind::maximized, 1920, 1080 - 23},
                                                    {SizeKind::minimized, 0, 0},
                                                    {SizeKind::maximized, 1920, 1080 - 23},
                                                    {SizeKind::restored, kClientW, kClientH}}));
    // The other dialog hears when one is maximized and when it no longer is.
    EXPECT_EQ(other.sizes, (std::vector<SizeEvent>{{SizeKind::maxHide, kClientW, kClientH},
                                                   {SizeKind::maxShow, kClientW, kClientH},
                                                   {SizeKind::maxHide, kClientW, kClientH},
                                                   {SizeKind::maxShow, kClientW, kClientH}}));
    other.destroy();
}

TEST_F(DialogWindowTest, MaximizedSizeKeepsToTheMaximumTrackingSize)
{
    dialog.limits = MinMaxInfo{{}, {}, {100, 100}, {800, 600}};
    dialog.showWindow(sw::showMaximized);
    EXPECT_EQ(dialog.windowRect(), (UiRect{-4, -4, 796, 596}));
}

TEST_F(DialogWindowTest, PlacementRoundTripsAndRestoresTheNormalRectangle)
{
    const UiRect centred = dialog.windowRect();
    dialog.showWindow(sw::showMaximized);
    const WindowPlacement saved = dialog.windowPlacement();
    EXPECT_EQ(saved.showCommand, sw::showMaximized);
    EXPECT_EQ(saved.normalPosition, centred);
    dialog.showWindow(sw::showNormal);

    WindowPlacement p;
    p.normalPosition = {10, 20, 410, 320};
    p.showCommand = sw::showNormal;
    p.flags = 0;
    dialog.sizes.clear();
    EXPECT_TRUE(dialog.setWindowPlacement(p));
    EXPECT_EQ(dialog.windowRect(), p.normalPosition);
    EXPECT_EQ(dialog.clientRect(), (UiRect{0, 0, 400 - kFrameW, 300 - kFrameH}));
    EXPECT_EQ(dialog.sizes, (std::vector<SizeEvent>{{SizeKind::restored, 400 - kFrameW, 300 - kFrameH}}));

    // Placed maximized, the window keeps its normal rectangle for later.
    p.showCommand = sw::showMaximized;
    p.normalPosition = {30, 40, 330, 240};
    dialog.setWindowPlacement(p);
    EXPECT_TRUE(dialog.isZoomed());
    EXPECT_EQ(dialog.windowPlacement().normalPosition, p.normalPosition);
    dialog.showWindow(sw::restore);
    EXPECT_EQ(dialog.windowRect(), p.normalPosition);
}

TEST_F(DialogWindowTest, UserSizingKeepsToTheTrackingSizes)
{
    dialog.limits = MinMaxInfo{{}, {}, {300, 200}, {700, 500}};
    const UiRect before = dialog.windowRect();
    const struct {
        int w, h;  // client size asked
        int ww, wh;  // window size given
    } cases[] = {
        {400, 300, 400 + kFrameW, 300 + kFrameH},
        {10, 10, 300, 200},
        {2000, 2000, 700, 500},
    };
    for (const auto& c : cases) {
        EXPECT_TRUE(dialog.trackSize(c.w, c.h));
        EXPECT_EQ(dialog.windowRect(), (UiRect{before.left, before.top, before.left + c.ww, before.top + c.wh}))
            << c.w << "," << c.h;
    }
    EXPECT_EQ(dialog.askedLimits, 3);
    // A maximized window is not sized by its frame.
    dialog.showWindow(sw::showMaximized);
    EXPECT_FALSE(dialog.trackSize(400, 300));
}

TEST_F(DialogWindowTest, ScriptedResizeIsTheUsersDrag)
{
    dialog.limits = MinMaxInfo{{}, {}, {300, 200}, {700, 500}};
    script(L"[dialog 104]\nresize 100,100\n[end]\n");
    EXPECT_EQ(driver().takeEvents(), 1);
    EXPECT_EQ(dialog.windowRect().width(), 300);
    EXPECT_EQ(dialog.windowRect().height(), 200);
    EXPECT_EQ(driver().failures(), 0);
}

TEST_F(DialogWindowTest, HitTestAnswersFromTheFrame)
{
    dialog.setWindowPos({100, 100, 400, 300});
    const struct {
        UiPoint at;
        int code;
    } cases[] = {
        {{50, 50}, ht::nowhere},      {{200, 200}, ht::client},      {{200, 110}, ht::caption},
        {{100, 200}, ht::left},       {{399, 200}, ht::right},       {{200, 100}, ht::top},
        {{200, 299}, ht::bottom},     {{100, 100}, ht::topLeft},     {{399, 100}, ht::topRight},
        {{100, 299}, ht::bottomLeft}, {{399, 299}, ht::bottomRight}, {{400, 300}, ht::nowhere},
    };
    for (const auto& c : cases)
        EXPECT_EQ(dialog.ncHitTest(c.at), c.code) << c.at.x << "," << c.at.y;
    // The frame of a maximized window does not size it.
    dialog.showWindow(sw::showMaximized);
    EXPECT_EQ(dialog.ncHitTest({1923, 500}), ht::border);
}

namespace {

// Dialog 103 of HostTest with the size grip of a resizable dialog painted
// in its bottom-right corner when asked to.
class GripDialog : public Dialog {
public:
    GripDialog() : Dialog(103) {}
    bool grip = true;
    UiRect gripRect() const
    {
        const UiRect client = clientRect();
        return {client.right - 17, client.bottom - 17, client.right, client.bottom};
    }
    void onPaint(CellCanvas& canvas) override
    {
        if (grip)
            canvas.sizeGrip(gripRect());
    }
};

// Pixels of a colour inside a rectangle of the picture.
int pixelsOf(const Bitmap& picture, const UiRect& r, std::uint32_t rgb)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += picture.pixel(x, y) == rgb;
    return n;
}

// Pixels of a picture that are red, whatever anti-aliasing did to them.
int reddishPixels(const Bitmap& picture)
{
    int n = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const std::uint32_t p = picture.pixel(x, y);
            n += (p >> 16) == 0xFF && ((p >> 8) & 0xFF) < 0x80 && (p & 0xFF) < 0x80;
        }
    return n;
}

} // namespace

TEST_F(DialogWindowTest, RendererPaintsTheFrameControlsAndTheDialogsGrip)
{
    GripDialog grip;
    ASSERT_TRUE(grip.create());
    grip.resize(600, 400);  // the controls stay, the corner is clear
    grip.invalidate();
    EXPECT_EQ(grip.updateRect(), grip.clientRect());
    const Bitmap picture = DialogRenderer::render(grip);
    EXPECT_EQ(grip.updateRect(), UiRect{});  // painted
    ASSERT_EQ(picture.width(), grip.windowRect().width());
    ASSERT_EQ(picture.height(), grip.windowRect().height());

    // The grip in picture pixels: the client's corner inside the frame.
    const UiPoint corner = grip.clientToScreen({grip.clientRect().right, grip.clientRect().bottom});
    const UiPoint at{corner.x - grip.windowRect().left, corner.y - grip.windowRect().top};
    const UiRect cornerRect{at.x - 17, at.y - 17, at.x, at.y};
    constexpr std::uint32_t shadow = 0xA0A0A0, highlight = 0xFFFFFF, face = 0xF0F0F0;
    EXPECT_GT(pixelsOf(picture, cornerRect, shadow), 20);
    EXPECT_GT(pixelsOf(picture, cornerRect, highlight), 10);
    // Its lines run from the bottom edge to the right edge; the top-left half stays face.
    EXPECT_EQ(pixelsOf(picture, {cornerRect.left, cornerRect.top, cornerRect.left + 8, cornerRect.top + 8}, face), 64);
    // The caption bar above the client area is drawn too.
    EXPECT_GT(pixelsOf(picture, {0, 0, picture.width(), at.y - grip.clientRect().bottom}, 0xFFFFFF), 1000);

    grip.grip = false;
    EXPECT_EQ(pixelsOf(DialogRenderer::render(grip), cornerRect, shadow), 0);
    grip.destroy();
}

TEST_F(DialogWindowTest, RendererPaintsAStaticInItsOwnTextColour)
{
    GripDialog dialog;
    ASSERT_TRUE(dialog.create());
    StaticText line;
    dialog.addControl(line, 900, {10, 10, 300, 30});
    line.setText(L"------------------------------------------");
    EXPECT_EQ(reddishPixels(DialogRenderer::render(dialog)), 0);
    line.setTextColor(rgb(255, 0, 0));
    EXPECT_GT(reddishPixels(DialogRenderer::render(dialog)), 20);
    dialog.destroy();
}

// Signs that the CJK font lacks ("℃") are painted with the system's font.
TEST_F(DialogWindowTest, RendererPaintsSignsTheCjkFontLacks)
{
    GripDialog dialog;
    ASSERT_TRUE(dialog.create());
    StaticText label;
    dialog.addControl(label, 900, {10, 10, 300, 30});
    label.setTextColor(rgb(255, 0, 0));
    label.setText(L"25");
    const int digits = reddishPixels(DialogRenderer::render(dialog));
    label.setText(L"25℃");
    EXPECT_GT(reddishPixels(DialogRenderer::render(dialog)), digits + 15) << "the sign has ink of its own";
    dialog.destroy();
}

TEST_F(DialogWindowTest, ScriptRendersTheDialogToAFile)
{
    const auto file = uiScratch("dialog.png");
    script(L"[dialog 104]\nrender " + file.wstring() + L"\nrender\n[end]\n");
    EXPECT_EQ(driver().takeEvents(), 1);
    EXPECT_EQ(driver().failures(), 1);  // the second has no file
    const Bitmap picture = Bitmap::decodePng([&] {
        std::ifstream in(file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }());
    EXPECT_EQ(picture.width(), kClientW + kFrameW);
    EXPECT_EQ(picture.height(), kClientH + kFrameH);
    std::filesystem::remove(file);
}
