/*
 * Drives the host from inside the test process and gives tests ways to check the result. SetUp
 * builds the demo plan, moves into a fresh folder and installs a session. A test then opens
 * drawings and hands play() a list of closures made by the step builders. A timer in the host's
 * event loop runs them in order, and they look up widgets and pixels when they run, not when they
 * are built. TearDown ends the session before it removes the folder. Separate cadhost processes,
 * started through the shell, make the plans and replays to compare with.
 */
#include "DesktopFixture.h"

#include "host/database/Database.h"
#include "host/desktop/CommandLineDock.h"
#include "host/desktop/Desktop.h"
#include "host/desktop/DesktopSession.h"
#include "host/desktop/DesktopSettings.h"
#include "host/desktop/DialogWindow.h"
#include "host/desktop/DrawingCanvas.h"
#include "host/desktop/MainWindow.h"
#include "host/desktop/Screenshot.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/ProfileManager.h"
#include "host/editor/commands/FileCommands.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/ui/Dialog.h"

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QImage>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtTest/QTest>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QMessageBox>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <unistd.h>

using namespace cad;
namespace fs = std::filesystem;

namespace {

// A step waits at most this long for its moment.
constexpr qint64 kPatienceMs = 60000;

// A variable set to an empty string counts as unset and gives the fallback.
fs::path environmentPath(const char* name, const char* fallback)
{
    const char* value = std::getenv(name);
    return fs::path(value && *value ? value : fallback);
}

std::string quoted(const fs::path& p)
{
    std::string text(1, '\'');
    text += p.string();
    text += '\'';
    return text;
}

// The result is the status of std::system, not the command's exit code (exit 1 arrives as 256 on
// Linux), so callers compare it with 0 only.
int runShell(const std::string& command) { return std::system(command.c_str()); }

// The demo's folder goes with the test process: every test is a process of
// its own, so thousands of copies of the application folder would otherwise
// fill the temporary folder; and a folder an ended process of the same id
// left (one that crashed) goes first, since a save does not replace a plan
// this run did not write.
struct DemoFolder {
    const fs::path path = fs::temp_directory_path() / ("desktop-demo-" + std::to_string(::getpid()));
    DemoFolder()
    {
        fs::remove_all(path);
        fs::create_directories(path);
    }
    ~DemoFolder()
    {
        // The overload with an error code does not throw for a file system error, which would end
        // the process from a destructor.
        std::error_code ignored;
        fs::remove_all(path, ignored);
    }
};

} // namespace

void typeText(QWidget* widget, const QString& text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &release);
    }
}

// The mask drops the alpha byte, so 0xFF0078FF and 0x000078FF count as the same colour.
int pixelsOf(const QImage& image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            n += (image.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF);
    return n;
}

// A file that cannot be opened gives an empty string, so two missing files compare equal.
std::string fileText(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Constructor and destructor are defined here because the header only declares DesktopSession, and
// the unique_ptr member needs the complete type to delete it.
DesktopFixture::DesktopFixture() = default;

DesktopFixture::~DesktopFixture() = default;

fs::path DesktopFixture::releaseFolder() { return environmentPath("WCS_APP_DIR", "app") / "Sys18"; }

std::wstring DesktopFixture::module(const char* name)
{
    const fs::path staged = releaseFolder() / (std::string(name) + ".so");
    // A staged module wins over a test module of the same name. The fallback path is not checked,
    // so a wrong name shows up only when load() fails.
    if (fs::exists(staged))
        return fromFsPath(staged);
    return fromFsPath(environmentPath("WCS_BINARY_DIR", ".") / "tests" / "modules" / (std::string(name) + ".so"));
}

fs::path DesktopFixture::demoPlan()
{
    // Constructed before the plan and destroyed at process exit, so the folder outlives every test
    // that opens the plan.
    static const DemoFolder demo;
    static const fs::path plan = [] {
        const fs::path& folder = demo.path;
        // Placing devices records their last use in the project database:
        // the demo runs in a copy of the application folder.
        const fs::path app = folder / "app";
        fs::copy(releaseFolder().parent_path(), app, fs::copy_options::recursive);
        const fs::path script = environmentPath("WCS_SOURCE_DIR", ".") / "samples" / "demo.scr";
        const std::string command = "cd " + quoted(app / "Sys18") + " && ./cadhost --script " + quoted(script) +
                                    " --save " + quoted(folder / "demo.dxf") + " >/dev/null 2>&1";
        // EXPECT, since ASSERT cannot be used in a function that returns a value. After a failure
        // the path is still returned, and later calls do not try again.
        EXPECT_EQ(runShell(command), 0) << command;
        return folder / "demo.dxf";
    }();
    return plan;
}

void DesktopFixture::SetUp()
{
    previousFolder_ = fs::current_path();
    // The process id keeps parallel test processes apart, the test name keeps tests within one
    // process apart.
    work_ = fs::temp_directory_path() / ("desktop-test-" + std::to_string(::getpid()) + "-" +
                                         ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(work_);
    fs::create_directories(work_);
    // Made while the starting folder is still current, so that a relative application folder is
    // copied from there and not looked for in work_.
    demoPlan();
    fs::current_path(work_);
    ProfileManager::registerInstallation(fromFsPath(releaseFolder()));
    BuiltinCommands::registerAll();
    // Every test starts as a first start of the window, whatever an earlier
    // run of it kept.
    DesktopSettings::clear();
    session_ = std::make_unique<DesktopSession>(L"");
    session_->install();
    // A blinking caret would show or not in a picture as the machine's load
    // times the shot: a focused editor shows it steadily.
    QApplication::setCursorFlashTime(0);
}

void DesktopFixture::TearDown()
{
    // TearDown also runs when SetUp stopped early, and then there may be no session.
    if (session_)
        session_->finish();
    session_.reset();
    // Drawings close before the modules unload, as they can hold entities whose class code lives
    // in a module.
    DocumentManager::instance().closeAll();
    DynamicLinker::instance().unloadAll();
    fs::current_path(previousFolder_);
    // Thousands of runs would otherwise fill the temporary folder, and the
    // host lists a folder whenever a name is missing in it.
    std::error_code ignored;
    fs::remove_all(work_, ignored);
}

// Unlike SetUp this does not clear the settings, so the new window finds what the last one kept.
// References taken earlier from desktop(), canvas() or commandLine() are dead afterwards.
void DesktopFixture::restart()
{
    session_->finish();
    session_ = std::make_unique<DesktopSession>(L"");
    session_->install();
}

void DesktopFixture::open(const fs::path& drawing)
{
    // A failed ASSERT leaves only this helper; the test itself goes on.
    ASSERT_EQ(DocumentManager::instance().openDocument(fromFsPath(fs::absolute(drawing))), Status::ok);
}

void DesktopFixture::load(const std::wstring& modulePath)
{
    ASSERT_EQ(DynamicLinker::instance().loadModule(modulePath), Status::ok);
}

Desktop& DesktopFixture::desktop() { return session_->desktop(); }

DrawingCanvas& DesktopFixture::canvas() { return desktop().window().canvas(); }

CommandLineDock& DesktopFixture::commandLine() { return desktop().window().commandLine(); }

Database& DesktopFixture::drawing() { return *DocumentManager::instance().curDocument()->database(); }

// Uses the view of the moment, so a result kept across a ZOOM is stale. The canvas must already
// have a geometry.
QPoint DesktopFixture::pixelOf(const Point3d& world)
{
    const Point2d p = canvas().geometry()->pixelOf(world);
    return QPoint(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
}

void DesktopFixture::play(std::vector<Step> steps)
{
    play(std::move(steps), [] { CommandProcessor::instance().run(); });
}

void DesktopFixture::play(std::vector<Step> steps, const std::function<void()>& host)
{
    std::size_t next = 0;
    QElapsedTimer clock;
    // Started once and not restarted between steps: the limit counts from the start of the whole
    // run, so a step first tried after 59 seconds has one second left.
    clock.start();
    // Declared after the locals its handler captures by reference, so it is destroyed before them
    // and cannot fire into dead ones.
    QTimer player;
    player.setInterval(15);
    QObject::connect(&player, &QTimer::timeout, [&] {
        if (next >= steps.size() || !desktop().isIdle())
            return;
        if (clock.elapsed() > kPatienceMs) {
            ADD_FAILURE() << "step " << next << " never found its moment";
            // Marks all steps as done, so that no further step runs and the check after host()
            // does not report the same failure twice.
            next = steps.size();
            desktop().close();
            return;
        }
        // At most one step runs per tick; one that answers false keeps its place and blocks those
        // behind it.
        if (steps[next]())
            ++next;
    });
    player.start();
    host();
    EXPECT_EQ(next, steps.size()) << "the run ended before its steps";
}

DesktopFixture::Step DesktopFixture::typeLine(const QString& text)
{
    return [this, text] {
        QLineEdit& input = commandLine().input();
        input.setFocus();
        typeText(&input, text);
        QTest::keyClick(&input, Qt::Key_Return);
        return true;
    };
}

DesktopFixture::Step DesktopFixture::pressKey(Qt::Key key)
{
    // The key goes to the command line's input whichever widget has the focus; steps that need it
    // in the drawing send it to the canvas themselves.
    return [this, key] {
        QTest::keyClick(&commandLine().input(), key);
        return true;
    };
}

DesktopFixture::Step DesktopFixture::click(const Point3d& world)
{
    return [this, world] {
        // Worked out when the step runs, so that a ZOOM earlier in the list counts.
        const QPoint at = pixelOf(world);
        QMouseEvent move(QEvent::MouseMove, at, canvas().mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(&canvas(), &move);
        QTest::mouseClick(&canvas(), Qt::LeftButton, Qt::NoModifier, at);
        return true;
    };
}

DesktopFixture::Step DesktopFixture::doubleClick(const Point3d& world)
{
    return [this, world] {
        QTest::mouseDClick(&canvas(), Qt::LeftButton, Qt::NoModifier, pixelOf(world));
        return true;
    };
}

DesktopFixture::Step DesktopFixture::drag(const Point3d& from, const Point3d& to)
{
    return [this, from, to] {
        const QPoint a = pixelOf(from), b = pixelOf(to);
        QTest::mousePress(&canvas(), Qt::LeftButton, Qt::NoModifier, a);
        for (int i = 1; i <= 4; ++i) {
            // Multiplying before dividing makes the last move land exactly on b: for a distance of
            // 40 pixels the offsets are 10, 20, 30 and 40.
            const QPoint at = a + (b - a) * i / 4;
            QMouseEvent move(QEvent::MouseMove, at, canvas().mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                             Qt::NoModifier);
            QApplication::sendEvent(&canvas(), &move);
        }
        QTest::mouseRelease(&canvas(), Qt::LeftButton, Qt::NoModifier, b);
        return true;
    };
}

DesktopFixture::Step DesktopFixture::inDialog(int id, std::function<void(DialogWindow&)> act)
{
    return [this, id, act] {
        for (QWidget* w : desktop().dialogWindows()) {
            auto* window = static_cast<DialogWindow*>(w);
            if (window->dialog().resourceId() == id && window->isVisible()) {
                act(*window);
                // Leaves the loop at once, since act may have closed the window and changed the
                // list.
                return true;
            }
        }
        return false;
    };
}

DesktopFixture::Step DesktopFixture::closeWindow()
{
    return [this] {
        desktop().window().close();
        return true;
    };
}

// The button is matched by its whole text, including any ampersand that marks a shortcut. The
// string behind question must outlive the play() that runs the step.
DesktopFixture::Step DesktopFixture::answer(const QString& button, QString* question)
{
    return [button, question] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return false;
        if (question)
            *question = box->text();
        for (QAbstractButton* b : box->buttons())
            if (b->text() == button) {
                b->click();
                return true;
            }
        ADD_FAILURE() << "the message box has no button " << button.toStdString();
        // Dismisses the box so that the run can go on; answering true reports the failure once
        // instead of at every tick.
        box->reject();
        return true;
    };
}

// The whole line must match; a test that knows only its beginning searches recorded() itself.
bool DesktopFixture::wasRecorded(const std::wstring& line)
{
    const auto& lines = desktop().input().recorded();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

void DesktopFixture::writePicture(const char* name)
{
    // With the variable unset this is a folder inside work_, which TearDown removes.
    const fs::path folder = environmentPath("WCS_BINARY_DIR", ".") / "pictures";
    fs::create_directories(folder);
    std::wstring error;
    EXPECT_TRUE(Screenshot(desktop()).write(fromFsPath(folder / name), error)) << toUtf8(error);
}

fs::path DesktopFixture::save(const std::string& name)
{
    const fs::path path = work_ / name;
    std::wstring error;
    EXPECT_TRUE(FileCommands::saveTo(fromFsPath(path), &error)) << fromFsPath(path).size();
    return path;
}

// The name gives both the subfolder and the saved file, so each call within a test needs its own.
fs::path DesktopFixture::runScripted(const std::wstring& script, const fs::path& drawing,
                                     const std::vector<std::wstring>& modules, const std::string& name)
{
    const fs::path folder = work_ / ("scripted-" + name);
    fs::create_directories(folder);
    {
        // The enclosing block closes this stream, which writes its lines to disk before the shell
        // starts cadhost.
        std::ofstream rx(folder / "acad.rx");
        for (const auto& m : modules)
            rx << fsPath(m).string() << "\n";
        std::ofstream(folder / "run.scr") << toUtf8(script);
    }
    const fs::path out = folder / name;
    // The command changes folder first, so run.scr can be relative while the drawing has to be
    // made absolute.
    const std::string command = "cd " + quoted(folder) + " && " + quoted(releaseFolder() / "cadhost") +
                                " --script run.scr --save " + quoted(out) + " " + quoted(fs::absolute(drawing)) +
                                " >stdout.txt 2>stderr.txt";
    EXPECT_EQ(runShell(command), 0) << fileText(folder / "stderr.txt");
    return out;
}
