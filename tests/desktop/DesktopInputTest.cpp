// The window's drawing aids: pick-first selection with grips, grip edits,
// picks cycling through what lies under the cursor, MOVE dragging its
// selection, ORTHOMODE on the pointer, the status bar's aids, F1 help,
// transparent commands typed at a prompt, the session's text (F2) and the
// command line's height kept for the next session.

#include "DesktopFixture.h"

#include "host/base/Handle.h"
#include "host/base/RxClass.h"
#include "host/database/BlockTableRecord.h"
#include "host/database/Database.h"
#include "host/database/entities/Line.h"
#include "host/desktop/CanvasGrips.h"
#include "host/desktop/CommandLineDock.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DrawingCanvas.h"
#include "host/desktop/DrawingStatus.h"
#include "host/desktop/MainWindow.h"
#include "host/editor/CommandLine.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/EntityPicker.h"
#include "host/editor/GripMove.h"
#include "host/editor/Jig.h"
#include "host/editor/TransformedEntities.h"
#include "host/editor/commands/HelpCommand.h"
#include "host/graphics/RenderOptions.h"
#include "host/platform/CodePage.h"

#include <QtGui/QImage>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPlainTextEdit>

#include <algorithm>

using namespace cad;

namespace {

const QRgb kGrip = qRgb(0, 120, 255);
const std::vector<const char*> kPickFirstModules{"VrelCommonLib_x64", "OstrelWeakCurrentDB_x64"};

void moveCursor(QWidget& widget, const QPoint& at, Qt::MouseButtons buttons = Qt::NoButton)
{
    QMouseEvent move(QEvent::MouseMove, at, widget.mapToGlobal(at), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&widget, &move);
}

// The left button pressed at a pixel and the pointer moved to another in
// four steps, the button still down (a drag whose picture a step looks at).
void pressAndMove(QWidget& widget, const QPoint& from, const QPoint& to)
{
    QTest::mousePress(&widget, Qt::LeftButton, Qt::NoModifier, from);
    for (int i = 1; i <= 4; ++i)
        moveCursor(widget, from + (to - from) * i / 4, Qt::LeftButton);
}

Document& currentDocument() { return *DocumentManager::instance().curDocument(); }

bool inTranscript(const std::wstring& text) { return CommandLine::instance().transcript().find(text) != std::wstring::npos; }

// The entity of the class whose extents hold the point in plan (world),
// the last drawn.
ObjectId entityAt(const wchar_t* className, const Point3d& point)
{
    const ObjectIdArray all = EntityPicker(currentDocument()).all();
    for (auto it = all.rbegin(); it != all.rend(); ++it) {
        const auto* entity = Entity::cast(it->object());
        Extents3d extents;
        if (entity && std::wstring(entity->isA()->name()) == className && entity->getGeomExtents(extents) == Status::ok &&
            extents.contains(Point3d(point.x, point.y, extents.minPoint().z)))
            return *it;
    }
    return {};
}

} // namespace

class DesktopInputTest : public DesktopFixture {};

// A click between commands selects the tray under it, highlighted with its
// grips; a grip dragged is the GRIP command; Esc drops the selection. The
// person's input replayed by the scripted driver gives the same drawing.
TEST_F(DesktopInputTest, APickBetweenCommandsShowsGripsAndADraggedGripEditsTheTray)
{
    std::vector<std::wstring> modules;
    for (const char* name : kPickFirstModules)
        modules.push_back(module(name));
    for (const auto& m : modules)
        load(m);
    open(demoPlan());
    const Point3d trayEdge(10000, 8300, 0);
    std::vector<CanvasGrips::Grip> grips;
    int gripPixels = 0;
    std::wstring trayClass;
    Point3d movedTo;
    // The zoom typed, so that the replay sees the same view.
    play({typeLine(QStringLiteral("ZOOM")),
          typeLine(QStringLiteral("6000,5000")),
          typeLine(QStringLiteral("20000,12000")),
          click(trayEdge),
          [&] {
              if (currentDocument().pickFirst().empty())
                  return false;
              trayClass = Entity::cast(currentDocument().pickFirst().front().object())->isA()->name();
              grips = CanvasGrips::of(currentDocument());
              return true;
          },
          [&] {
              gripPixels = pixelsOf(canvas().grab().toImage(), kGrip);
              writePicture("desktop-grips.png");
              return true;
          },
          [&] {
              // The first grip dragged 40 pixels to the right.
              const QPoint from = pixelOf(grips.front().point), to = from + QPoint(40, 0);
              pressAndMove(canvas(), from, to);
              QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, to);
              movedTo = canvas().geometry()->worldAt(to.x(), to.y());
              return true;
          },
          [&] { return !CanvasGrips::of(currentDocument()).empty() && !(CanvasGrips::of(currentDocument()).front().point == grips.front().point); },
          pressKey(Qt::Key_Escape),
          [&] { return currentDocument().pickFirst().empty(); },
          closeWindow()});
    EXPECT_EQ(trayClass.rfind(L"Ostrel", 0), 0u) << "a tray of the entity module: " << toUtf8(trayClass);
    ASSERT_FALSE(grips.empty());
    EXPECT_GT(gripPixels, 20 * static_cast<int>(grips.size()) / 2) << "the grips drawn";
    const auto& lines = desktop().input().recorded();
    const auto pick = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return l.rfind(L"pickfirst ", 0) == 0; });
    const auto grip = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return l.rfind(L"grip #", 0) == 0; });
    EXPECT_NE(pick, lines.end());
    EXPECT_NE(grip, lines.end());

    std::wstring script;
    for (const std::wstring& line : lines)
        script += line + L"\n";
    const auto gui = save("gui.dxf");
    const auto scripted = runScripted(script, demoPlan(), modules, "scripted.dxf");
    EXPECT_EQ(fileText(gui), fileText(scripted)) << toUtf8(script);
}

// A device's symbol (a circle of radius 20) standing on a wall at a room's
// edge: a click inside the symbol, on the wall and the room's outline,
// picks the device; a click again there goes on to the room, the one drawn
// last of the rest, in the device's place. ERASE takes the room alone.
TEST_F(DesktopInputTest, AClickInsideASymbolOnAWallPicksTheDeviceThenTheRest)
{
    const std::wstring script =
        L"circle\n-60000,-60000\n20\nblock\ndevice\n-60000,-60000\nl\n\n"
        L"line\n-60200,-60000\n-59800,-60000\n\n"
        L"insert\ndevice\n-59925,-60000\n1\n\n0\n"
        L"pline\n-60000,-60000\n-59850,-60000\n-59850,-59900\n-60000,-59900\nc\n";
    open(runScripted(script, demoPlan(), {}, "symbol.dxf"));
    const ObjectIdArray before = EntityPicker(currentDocument()).all();
    ASSERT_GE(before.size(), 3u);
    const ObjectId wall = before[before.size() - 3], device = before[before.size() - 2], room = before.back();
    const Point3d insideTheSymbol(-59925, -60000, 0);
    play({typeLine(QStringLiteral("ZOOM")), typeLine(QStringLiteral("-60300,-60200")),
          typeLine(QStringLiteral("-59700,-59800")), typeLine(QStringLiteral("ERASE")), click(insideTheSymbol),
          click(insideTheSymbol), pressKey(Qt::Key_Return), closeWindow()});
    EXPECT_FALSE(device.isErased());
    EXPECT_TRUE(room.isErased());
    EXPECT_FALSE(wall.isErased());
    EXPECT_TRUE(wasRecorded(L"#" + room.handle().toString() + L" instead of #" + device.handle().toString()))
        << "the second click goes on to the room";
}

// The same device on the wall at the room's edge, between commands: a
// click again at once on the spot goes on from the device to the room in
// its place (so does Shift+Space), but a pick after Esc, after a command
// (LIST) or after a click on the empty ground starts again with the device.
// The person's input replayed by the scripted driver gives the same drawing.
TEST_F(DesktopInputTest, APickStartsAgainAfterEscACommandOrAClickElsewhere)
{
    const std::wstring script =
        L"circle\n-60000,-60000\n20\nblock\ndevice\n-60000,-60000\nl\n\n"
        L"line\n-60200,-60000\n-59800,-60000\n\n"
        L"insert\ndevice\n-59925,-60000\n1\n\n0\n"
        L"pline\n-60000,-60000\n-59850,-60000\n-59850,-59900\n-60000,-59900\nc\n";
    const auto plan = runScripted(script, demoPlan(), {}, "symbol.dxf");
    open(plan);
    const ObjectIdArray before = EntityPicker(currentDocument()).all();
    ASSERT_GE(before.size(), 3u);
    const ObjectId wall = before[before.size() - 3], device = before[before.size() - 2], room = before.back();
    // Inside the symbol on the wall and the room's outline, off the
    // device's grip (its base point), which a press would drag.
    const Point3d spot(-59915, -60000, 0), emptyGround(-60200, -59850, 0);
    std::vector<ObjectIdArray> picked;
    const Step note = [&] {
        picked.push_back(currentDocument().pickFirst());
        return true;
    };
    const Step shiftSpace = [&] {
        QTest::keyClick(&canvas(), Qt::Key_Space, Qt::ShiftModifier);
        return true;
    };
    play({typeLine(QStringLiteral("ZOOM")), typeLine(QStringLiteral("-60300,-60200")),
          typeLine(QStringLiteral("-59700,-59800")),
          click(spot), note, click(spot), note,              // the device, then the room in its place
          pressKey(Qt::Key_Escape), click(spot), note,       // after Esc: the device
          typeLine(QStringLiteral("LIST")), click(spot), note, // after a command: the device
          click(emptyGround), click(spot), note,             // after a click elsewhere: the device still
          shiftSpace, note,                                  // Shift+Space: the room in its place
          typeLine(QStringLiteral("ERASE")), closeWindow()});
    const std::vector<ObjectIdArray> expected{{device}, {room}, {device}, {device}, {device}, {room}};
    EXPECT_EQ(picked, expected);
    EXPECT_FALSE(device.isErased());
    EXPECT_TRUE(room.isErased());
    EXPECT_FALSE(wall.isErased());

    std::wstring replay;
    for (const std::wstring& line : desktop().input().recorded())
        replay += line + L"\n";
    const auto gui = save("gui.dxf");
    EXPECT_EQ(fileText(gui), fileText(runScripted(replay, plan, {}, "replayed.dxf"))) << toUtf8(replay);
}

// Between commands the picked device shows its grip at its base point; a
// click there again, without a drag, is a click like any other on the spot
// of the last pick: it goes on to the room, then to the wall, each in the
// last one's place, and round again to the device.
TEST_F(DesktopInputTest, AClickAgainOnTheGripOfThePickGoesOnToWhatLiesUnder)
{
    const std::wstring script =
        L"circle\n-60000,-60000\n20\nblock\ndevice\n-60000,-60000\nl\n\n"
        L"line\n-60200,-60000\n-59800,-60000\n\n"
        L"insert\ndevice\n-59925,-60000\n1\n\n0\n"
        L"pline\n-60000,-60000\n-59850,-60000\n-59850,-59900\n-60000,-59900\nc\n";
    open(runScripted(script, demoPlan(), {}, "symbol.dxf"));
    const ObjectIdArray before = EntityPicker(currentDocument()).all();
    ASSERT_GE(before.size(), 3u);
    const ObjectId wall = before[before.size() - 3], device = before[before.size() - 2], room = before.back();
    const Point3d basePoint(-59925, -60000, 0);
    std::vector<ObjectIdArray> picked;
    bool onGrip = false;
    const Step note = [&] {
        picked.push_back(currentDocument().pickFirst());
        return true;
    };
    play({typeLine(QStringLiteral("ZOOM")), typeLine(QStringLiteral("-60300,-60200")),
          typeLine(QStringLiteral("-59700,-59800")), click(basePoint), note,
          [&] {
              const auto grips = CanvasGrips::of(currentDocument());
              const auto g = canvas().geometry();
              onGrip = g && CanvasGrips::at(grips, *g, pixelOf(basePoint)).has_value();
              return true;
          },
          click(basePoint), note, click(basePoint), note, click(basePoint), note, closeWindow()});
    EXPECT_TRUE(onGrip) << "the second click lands on the device's grip";
    const std::vector<ObjectIdArray> expected{{device}, {room}, {wall}, {device}};
    EXPECT_EQ(picked, expected);
    EXPECT_TRUE(wasRecorded(L"pickfirst #" + room.handle().toString() + L" instead of #" + device.handle().toString()));
}

// A device's symbol (a circle of radius 20) holding a short conduit of its
// own (a line from its base point 10 down): a click on the empty ground
// inside the symbol and a click on the conduit both pick the device, which
// ERASE then takes, leaving the conduit.
TEST_F(DesktopInputTest, AClickAnywhereInsideADeviceHoldingAShortConduitPicksTheDevice)
{
    const std::wstring script = L"circle\n-60000,-60000\n20\nblock\ndevice\n-60000,-60000\nl\n\n"
                                L"insert\ndevice\n-59925,-60000\n1\n\n0\n"
                                L"line\n-59925,-60000\n-59925,-60010\n\n";
    open(runScripted(script, demoPlan(), {}, "stub.dxf"));
    const ObjectIdArray before = EntityPicker(currentDocument()).all();
    ASSERT_GE(before.size(), 2u);
    const ObjectId device = before[before.size() - 2], conduit = before.back();
    std::vector<ObjectIdArray> picked;
    const Step note = [&] {
        picked.push_back(currentDocument().pickFirst());
        return true;
    };
    play({typeLine(QStringLiteral("ZOOM")), typeLine(QStringLiteral("-60300,-60200")),
          typeLine(QStringLiteral("-59700,-59800")), click({-59915, -59990, 0}), note, pressKey(Qt::Key_Escape),
          click({-59925, -60005, 0}), note, typeLine(QStringLiteral("ERASE")), closeWindow()});
    const std::vector<ObjectIdArray> expected{{device}, {device}};
    EXPECT_EQ(picked, expected) << "the body's empty ground, then the conduit";
    EXPECT_TRUE(device.isErased());
    EXPECT_FALSE(conduit.isErased());
}

// On the demo plan, a click on the centre of a smoke detector standing on
// the north offices' conduit picks the detector, not the conduit drawn
// after it; one inside a camera's symbol on the edge of the corridor tray
// picks the camera, and Shift+Space there goes on to the tray in its place.
TEST_F(DesktopInputTest, AClickOnADeviceStandingOnAConduitOrATrayPicksTheDevice)
{
    for (const char* name : kPickFirstModules)
        load(module(name));
    open(demoPlan());
    const Point3d detector(4720, 12000, 0), camera(5000, 8300, 0);
    const ObjectId detectorId = entityAt(L"OstrelRDDevice", detector), conduit = entityAt(L"OstrelCablePath", detector),
                   cameraId = entityAt(L"OstrelRDDevice", camera);
    ASSERT_FALSE(detectorId.isNull() || conduit.isNull() || cameraId.isNull());
    std::wstring cycledTo;
    play({typeLine(QStringLiteral("ZOOM")), typeLine(QStringLiteral("2000,6000")),
          typeLine(QStringLiteral("8000,14000")), typeLine(QStringLiteral("ERASE")), click(detector),
          pressKey(Qt::Key_Return), typeLine(QStringLiteral("ERASE")), click(camera),
          [&] {
              QTest::keyClick(&canvas(), Qt::Key_Space, Qt::ShiftModifier);
              return true;
          },
          pressKey(Qt::Key_Return), closeWindow()});
    EXPECT_TRUE(detectorId.isErased());
    EXPECT_FALSE(conduit.isErased());
    EXPECT_FALSE(cameraId.isErased());
    const auto& lines = desktop().input().recorded();
    const auto cycled = std::find_if(lines.begin(), lines.end(), [](const std::wstring& l) { return l.rfind(L"#", 0) == 0; });
    ASSERT_NE(cycled, lines.end()) << "Shift+Space picks by handle";
    EXPECT_EQ(cycled->substr(cycled->find(L" instead of #") + 13), cameraId.handle().toString());
    ObjectId tray;
    ASSERT_EQ(drawing().getObjectId(tray, false, Handle(cycled->substr(1, cycled->find(L' ') - 1))), Status::ok);
    EXPECT_EQ(std::wstring(Entity::cast(tray.object())->isA()->name()), L"OstrelBridge");
    EXPECT_TRUE(tray.isErased());
}

// While a grip is dragged the entity is drawn as the drop would leave it:
// the line from 0,0 to 1000,0 dragged by its end to 1000,500 shows along
// the diagonal before the button goes up, and the drop makes it so.
TEST_F(DesktopInputTest, AGripDragShowsTheEntityMoving)
{
    open(demoPlan());
    const Point3d start(-40000, -40000, 0), end(-39000, -40000, 0), target(-39000, -39500, 0);
    int diagonalInked = 0, diagonalSampled = 0;
    play({typeLine(QStringLiteral("LINE")), typeLine(QStringLiteral("-40000,-40000")),
          typeLine(QStringLiteral("-39000,-40000")), pressKey(Qt::Key_Return), typeLine(QStringLiteral("ZOOM")),
          typeLine(QStringLiteral("-40200,-40600")), typeLine(QStringLiteral("-38800,-39000")), click(end),
          [&] { return !currentDocument().pickFirst().empty(); },
          [&] {
              pressAndMove(canvas(), pixelOf(end), pixelOf(target));
              return true;
          },
          [&] {
              // The button still down: the picture of the drag.
              const QImage picture = canvas().grab().toImage();
              for (double t : {0.2, 0.35, 0.5, 0.65}) {
                  const QPoint at = pixelOf(start + (target - start) * t);
                  ++diagonalSampled;
                  bool inked = false;
                  for (int dy = -1; dy <= 1; ++dy)
                      for (int dx = -1; dx <= 1; ++dx)
                          inked = inked || (picture.pixel(at + QPoint(dx, dy)) & 0xFFFFFF) != RenderOptions::kWindowBackground;
                  diagonalInked += inked;
              }
              QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, pixelOf(target));
              return true;
          },
          [&] { return !(CanvasGrips::of(currentDocument()).back().point == end); },
          closeWindow()});
    EXPECT_EQ(diagonalInked, diagonalSampled) << "the dragged line drawn where the drop leaves it";
    const auto* line = Line::cast(currentDocument().pickFirst().empty()
                                      ? nullptr
                                      : currentDocument().pickFirst().front().object());
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->endPoint().y, target.y, 20.0);
}

// The axis grid's grips mark its corners and move nothing. A drag of one
// shows no move (no line from the grip to the pointer), runs no GRIP and
// leaves the drawing unmodified, with nothing to undo, and the command line
// says why when the button goes up; GRIP on that grip says the same and
// changes nothing either.
TEST_F(DesktopInputTest, AGripThatMovesNothingShowsNoMove)
{
    std::vector<std::wstring> planModules;
    for (const char* name : {"VrelCommonLib_x64", "VrelCommonDB_x64", "OstrelWeakCurrentDB_x64", "OstrelWeakCurrentPlane_x64"})
        planModules.push_back(module(name));
    const auto plan = runScripted(L"ExtractAxisGrid\nall\n\n1F轴网\n", demoPlan(), planModules, "grid.dxf");
    for (const char* name : kPickFirstModules)
        load(module(name));
    open(plan);
    const ObjectIdArray all = EntityPicker(currentDocument()).all();
    const auto grid = std::find_if(all.begin(), all.end(), [](ObjectId id) {
        const auto* e = Entity::cast(id.object());
        return e && std::wstring(e->isA()->name()) == L"OstrelRdAxisGrid";
    });
    ASSERT_NE(grid, all.end()) << "ExtractAxisGrid made the plan's axis grid";
    const std::wstring handle = grid->handle().toString();
    const QRgb hot = qRgb(255, 40, 40);
    std::vector<CanvasGrips::Grip> grips;
    int hotLine = -1;
    play({typeLine(QStringLiteral("ZOOM")), typeLine(QStringLiteral("E")),
          typeLine(QString::fromStdWString(L"pickfirst #" + handle)),
          [&] {
              grips = CanvasGrips::of(currentDocument());
              return !grips.empty();
          },
          [&] {
              pressAndMove(canvas(), pixelOf(grips.front().point), pixelOf(grips.front().point) + QPoint(80, -60));
              return true;
          },
          [&] {
              // The button still down: the line a move would show, between
              // the grip's square and the pointer's box.
              const QImage picture = canvas().grab().toImage();
              const QPoint from = pixelOf(grips.front().point), to = from + QPoint(80, -60);
              hotLine = 0;
              for (int i = 3; i <= 7; ++i)
                  hotLine += pixelsOf(picture.copy(QRect(from + (to - from) * i / 10, QSize(3, 3))), hot);
              QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, to);
              return true;
          },
          [&] { return inTranscript(GripMove::kCannotMove); },
          typeLine(QString::fromStdWString(L"grip #" + handle + L" 0 1000,1000")), closeWindow()});
    EXPECT_EQ(hotLine, 0) << "no line to the pointer";
    const auto& lines = desktop().input().recorded();
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(), [](const std::wstring& l) { return l.rfind(L"grip #", 0) == 0; }),
              1)
        << "the drop ran no GRIP; the typed line did";
    const std::wstring& said = CommandLine::instance().transcript();
    const auto first = said.find(L"The grip cannot be moved.");
    ASSERT_NE(first, std::wstring::npos);
    EXPECT_NE(said.find(L"The grip cannot be moved.", first + 1), std::wstring::npos) << "the drop and GRIP each say it";
    EXPECT_FALSE(currentDocument().isModified());
}

// MOVE drags its selection with the cursor; with ORTHOMODE on (F8) the
// pointer's second point lies on the X axis through the base point. The
// status bar shows ORTHO lit, the running snaps and the cursor's point.
TEST_F(DesktopInputTest, MoveDragsItsSelectionAndOrthoHoldsThePointer)
{
    open(demoPlan());
    const Point3d start(2000, -6000, 0), end(2000, -2000, 0);
    Point3d shownStart;
    bool orthoLit = false;
    QString snaps, coordinates;
    bool jigWhileDragging = false;
    play({typeLine(QStringLiteral("ZOOM")),
          typeLine(QStringLiteral("-1000,-8000")),
          typeLine(QStringLiteral("9000,0")),
          typeLine(QStringLiteral("LINE")),
          typeLine(QStringLiteral("2000,-6000")),
          typeLine(QStringLiteral("2000,-2000")),
          pressKey(Qt::Key_Return),
          [&] {
              QTest::keyClick(&canvas(), Qt::Key_F8);
              return true;
          },
          typeLine(QStringLiteral("MOVE")),
          typeLine(QStringLiteral("l")),
          pressKey(Qt::Key_Return),
          // The base point beside the line, so the crosshair leaves the
          // dragged line in sight.
          typeLine(QStringLiteral("0,-6000")),
          [&] {
              moveCursor(canvas(), pixelOf({5000, -4500, 0}));
              return true;
          },
          [&] {
              const Jig* jig = Jig::dragging();
              const auto* shown = jig ? dynamic_cast<const TransformedEntities*>(jig->entity()) : nullptr;
              jigWhileDragging = shown != nullptr;
              if (shown)
                  shownStart = Point3d(start).transformBy(shown->transform());
              writePicture("desktop-move-preview.png");
              orthoLit = desktop().window().drawingStatus().ortho().isEnabled();
              snaps = desktop().window().drawingStatus().snaps().text();
              coordinates = desktop().window().drawingStatus().coordinates().text();
              return true;
          },
          click({5000, -4500, 0}),
          closeWindow()});
    ASSERT_TRUE(jigWhileDragging);
    EXPECT_NEAR(shownStart.x, start.x + 5000, 100.0) << "the line shown where the pointer is, along X";
    EXPECT_DOUBLE_EQ(shownStart.y, start.y);
    EXPECT_TRUE(orthoLit);
    EXPECT_EQ(snaps, QStringLiteral("SNAP END CEN INT")) << "OSMODE 4133";
    EXPECT_EQ(coordinates.count(QStringLiteral(", ")), 2) << coordinates.toStdString();
    EXPECT_TRUE(inTranscript(L"<Ortho on>"));
    // The line moved along X only, about 5000 to the right (the click's
    // pixel).
    const auto ids = BlockTableRecord::cast(drawing().modelSpaceId().object())->entityIds();
    const auto* line = Line::cast(ids.back().object());
    ASSERT_NE(line, nullptr);
    EXPECT_NEAR(line->startPoint().x, start.x + 5000, 100.0);
    EXPECT_DOUBLE_EQ(line->startPoint().y, start.y);
    EXPECT_DOUBLE_EQ(line->endPoint().y, end.y);
    EXPECT_NEAR(line->endPoint().x, end.x + 5000, 100.0);
}

// F1 at LINE's prompt, in the command line right after LINE was typed and
// in the drawing, opens LINE's help; 'ZOOM typed at the prompt is echoed,
// runs and LINE goes on; F2 shows the whole session; the command line's height
// is kept for the next session.
TEST_F(DesktopInputTest, HelpTransparentZoomSessionTextAndTheCommandLinesHeight)
{
    open(demoPlan());
    std::vector<std::wstring> pages;
    QString sessionText;
    bool sessionShown = false;
    play({[&] {
              HelpCommand::setViewer([&](const std::wstring& page) { pages.push_back(page); });
              desktop().window().resizeDocks({&commandLine()}, {300}, Qt::Vertical);
              return true;
          },
          typeLine(QStringLiteral("LINE")),
          // The keys still in the command line, as right after typing LINE.
          pressKey(Qt::Key_F1),
          typeLine(QStringLiteral("0,0")),
          [&] {
              QTest::keyClick(&canvas(), Qt::Key_F1);
              return true;
          },
          typeLine(QStringLiteral("'ZOOM")),
          typeLine(QStringLiteral("e")),
          typeLine(QStringLiteral("100,0")),
          pressKey(Qt::Key_Return),
          [&] {
              QTest::keyClick(&canvas(), Qt::Key_F2);
              return true;
          },
          [&] {
              sessionShown = commandLine().sessionText() && commandLine().sessionText()->isVisible();
              sessionText = sessionShown ? commandLine().sessionText()->toPlainText() : QString();
              return true;
          },
          closeWindow()});
    ASSERT_EQ(pages.size(), 2u) << "F1 in the command line and in the drawing";
    for (const std::wstring& page : pages)
        EXPECT_NE(page.find(L"HostHelp.html#LINE"), std::wstring::npos) << toUtf8(page);
    EXPECT_TRUE(inTranscript(L": 'ZOOM\n")) << "echoed after the prompt, as a command is";
    EXPECT_TRUE(inTranscript(L"Resuming LINE command."));
    EXPECT_TRUE(wasRecorded(L"transparent ZOOM"));
    EXPECT_TRUE(sessionShown);
    EXPECT_TRUE(sessionText.contains(QStringLiteral("Resuming LINE command.")));
    EXPECT_TRUE(sessionText.contains(QStringLiteral("Command: LINE")));
    // The run ends: the next session finds the height.
    restart();
    EXPECT_NEAR(CommandLineDock::rememberedHeight(), 300, 10);
}
