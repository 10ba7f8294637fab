#include "DesktopFixture.h"

#include "host/database/Database.h"
#include "host/database/entities/Circle.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DrawingCanvas.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandStack.h"
#include "host/editor/Display.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/InputPointManager.h"
#include "host/editor/InputPointMonitor.h"
#include "host/editor/Jig.h"
#include "host/editor/UserInput.h"
#include "host/editor/Views.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

#include <cmath>

using namespace cad;

namespace {

// Colours of the window: the highlight of picked entities, the cursor's
// lines and rubber band, the temporary vector (index 6) and the jig's
// circle (index 30).
constexpr QRgb kHighlight = qRgb(0x6A, 0xA8, 0xFF);
constexpr QRgb kCursorLines = qRgb(230, 230, 230);
constexpr QRgb kMagenta = qRgb(255, 0, 255);
constexpr QRgb kOrange = qRgb(255, 127, 0);

// A circle of radius 300 dragged by the cursor from a base point.
class CircleAroundCursorJig : public Jig {
public:
    explicit CircleAroundCursorJig(const Point3d& base) : base_(base)
    {
        circle_.setRadius(300);
        circle_.setColorIndex(30);
    }
    DragStatus sampler() override { return acquirePoint(centre_, base_); }
    bool update() override
    {
        circle_.setCenter(centre_);
        return true;
    }
    Entity* entity() const override { return const_cast<Circle*>(&circle_); }

private:
    Circle circle_;
    Point3d base_;
    Point3d centre_;
};

// Sizes of what lies under the cursor, as the floor-plan module's entity
// information gives them: a leading and trailing blank line included.
class SizeTipMonitor : public InputPointMonitor {
public:
    Status monitorInputPoint(const InputPoint& input, InputPointMonitorResult& result) override
    {
        result.appendToTooltip = !input.pickedEntities.empty();
        result.additionalTooltip = L"\n长宽高：4200x200x100mm\n标高：3.00m\n允许占积率：0.40\n\n";
        return Status::ok;
    }
};

// The plan's trays are the entity module's: loaded, they draw and are picked.
const std::vector<const char*> kTrayModules{"VrelCommonLib_x64", "OstrelWeakCurrentDB_x64"};

void moveMouse(QWidget& widget, const QPoint& at)
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// Pixels of a colour within a square around a point.
int pixelsAround(const QImage& image, const QPoint& centre, int half, QRgb colour)
{
    return pixelsOf(image.copy(QRect(centre - QPoint(half, half), QSize(2 * half + 1, 2 * half + 1))), colour);
}

} // namespace

class DesktopFeedbackTest : public DesktopFixture {};

// The entities picked at "Select objects:" are dashed in the selection
// colour while the command runs, a point prompt with a base point draws its
// rubber band to the cursor, and the highlight goes when the command ends.
TEST_F(DesktopFeedbackTest, PicksStayHighlightedUntilTheCommandEndsAndPointsPullARubberBand)
{
    for (const char* name : kTrayModules)
        load(module(name));
    open(demoPlan());
    int before = 0, selecting = 0, atBasePoint = 0, afterwards = 0;
    QImage banded;
    QPoint base, cursor;
    play({[&] {
              // The rooms south of the corridor fill the window.
              Views::zoomWindow({12500, -1500, 0}, {33500, 9500, 0});
              return true;
          },
          [&] {
              before = pixelsOf(canvas().grab().toImage(), kHighlight);
              return true;
          },
          typeLine(QStringLiteral("MOVE")),
          // The devices of office 1 and the meeting room, in a window.
          drag({15500, 500, 0}, {28000, 5600, 0}),
          [&] {
              selecting = pixelsOf(canvas().grab().toImage(), kHighlight);
              writePicture("desktop-selection.png");
              return true;
          },
          pressKey(Qt::Key_Return),
          click({18000, 3000, 0}),
          [&] {
              // The base point as clicked, snapped or not; the cursor in office 2.
              base = pixelOf(CommandLine::instance().rubberBand()->base);
              cursor = pixelOf({30500, 1500, 0});
              moveMouse(canvas(), cursor);
              return true;
          },
          [&] {
              banded = canvas().grab().toImage();
              atBasePoint = pixelsOf(banded, kHighlight);
              writePicture("desktop-rubber-band.png");
              return true;
          },
          pressKey(Qt::Key_Escape),
          [&] {
              afterwards = pixelsOf(canvas().grab().toImage(), kHighlight);
              return true;
          },
          closeWindow()});
    EXPECT_EQ(before, 0);
    EXPECT_GT(selecting, 200) << "the picked devices dashed";
    EXPECT_GT(atBasePoint, 200) << "still while the command asks for its points";
    EXPECT_EQ(afterwards, 0) << "the command ended";
    // The band's middle, away from the crosshair through the cursor.
    EXPECT_GT(pixelsAround(banded, (base + cursor) / 2, 2, kCursorLines), 0);
    EXPECT_GT(pixelsAround(banded, base + (cursor - base) / 4, 2, kCursorLines), 0);
}

// A module's temporary vectors and what its jig drags show over the
// drawing, the jig's entity following the mouse.
TEST_F(DesktopFeedbackTest, TemporaryVectorsAndAJigFollowingTheMouseAreDrawn)
{
    open(demoPlan());
    const Point3d base(4000, -3500, 0);
    CommandStack::instance().addCommand(L"DESKTOPTEST", L"DTJIG", L"DTJIG", 0, [&] {
        const Point3d from(2000, -4000, 0), to(9000, -4000, 0);
        grDraw(from, to, 6, 0);
        CircleAroundCursorJig jig(base);
        jig.setDispPrompt(L"\nCentre: ");
        jig.drag();
    });
    QImage shown;
    QPoint cursor;
    play({typeLine(QStringLiteral("DTJIG")),
          [&] {
              cursor = pixelOf({9000, -3000, 0});
              moveMouse(canvas(), cursor);
              return true;
          },
          [&] {
              shown = canvas().grab().toImage();
              return true;
          },
          pressKey(Qt::Key_Escape),
          closeWindow()});
    CommandStack::instance().removeGroup(L"DESKTOPTEST");
    EXPECT_GT(pixelsOf(shown, kMagenta), 50) << "the temporary vector";
    const int radius = static_cast<int>(std::lround(300 * canvas().geometry()->scale()));
    EXPECT_GT(pixelsAround(shown, cursor + QPoint(radius, 0), 2, kOrange), 0) << "the circle around the cursor";
    EXPECT_EQ(pixelsAround(shown, pixelOf({4000, -3000, 0}), 2, kOrange), 0) << "not where the jig began";
}

// What the point monitors say about the entity under the resting cursor
// shows in a bubble beside it, without its blank lines, and goes when the
// cursor moves on.
TEST_F(DesktopFeedbackTest, PointMonitorsTipShowsBesideTheRestingCursor)
{
    for (const char* name : kTrayModules)
        load(module(name));
    open(demoPlan());
    SizeTipMonitor monitor;
    InputPointManager& monitors = DocumentManager::instance().curDocument()->inputPointManager();
    ASSERT_EQ(monitors.addPointMonitor(&monitor), Status::ok);
    const QColor tipGround = canvas().palette().color(QPalette::ToolTipBase);
    QPoint tray;
    int resting = 0, moved = 0;
    play({[&] {
              // The edge of the corridor's tray.
              tray = pixelOf({10000, 8300, 0});
              moveMouse(canvas(), tray);
              return true;
          },
          [&] {
              if (monitors.tooltip().empty())
                  return false; // the cursor has not rested yet
              const QImage shown = canvas().grab().toImage();
              resting = pixelsOf(shown.copy(QRect(tray, QSize(260, 120))), tipGround.rgb());
              moveMouse(canvas(), tray + QPoint(40, 40));
              return true;
          },
          [&] {
              moved = pixelsOf(canvas().grab().toImage(), tipGround.rgb());
              return true;
          },
          closeWindow()});
    monitors.removePointMonitor(&monitor);
    EXPECT_GT(resting, 3000) << "the bubble beside the cursor";
    EXPECT_EQ(moved, 0);
}
