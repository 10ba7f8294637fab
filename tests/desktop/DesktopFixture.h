#pragma once

#include "host/geometry/Point3d.h"

#include <QtCore/QPoint>
#include <QtCore/QString>
#include <QtGui/QRgb>

class QImage;
class QWidget;

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace cad {
class CommandLineDock;
class Database;
class Desktop;
class DesktopSession;
class DialogWindow;
class DrawingCanvas;
} // namespace cad

// The host in this process with the desktop window in a virtual X server:
// a drawing opened, modules loaded, and the command line run while a list
// of steps plays a person at the window with Qt's test events. A step runs
// when the host waits and nothing the person did is still unhandled; it
// answers false to be tried again at the next round.
class DesktopFixture : public ::testing::Test {
protected:
    using Step = std::function<bool()>;

    DesktopFixture();
    ~DesktopFixture() override;

    void SetUp() override;
    void TearDown() override;

    // The demo plan (samples/demo.scr saved by cadhost), made once per run.
    static std::filesystem::path demoPlan();
    static std::filesystem::path releaseFolder();
    // The staged module of that name, or a test module's file.
    static std::wstring module(const char* name);

    // The run ends and its window goes, as when the program ends; the next
    // session's window comes up (the drawings and modules stay).
    void restart();
    void open(const std::filesystem::path& drawing);
    void load(const std::wstring& modulePath);
    // Runs the command line until the steps are done and the window closed.
    void play(std::vector<Step> steps);
    // Runs other host work while the steps play (what the program does
    // after the window closed, say).
    void play(std::vector<Step> steps, const std::function<void()>& host);

    cad::Desktop& desktop();
    cad::DrawingCanvas& canvas();
    cad::CommandLineDock& commandLine();
    cad::Database& drawing();
    QPoint pixelOf(const cad::Point3d& world);

    // Steps.
    Step typeLine(const QString& text);
    Step pressKey(Qt::Key key);
    Step click(const cad::Point3d& world);
    Step doubleClick(const cad::Point3d& world);
    Step drag(const cad::Point3d& from, const cad::Point3d& to);
    // Acts on the window of dialog `id` once it is shown.
    Step inDialog(int id, std::function<void(cad::DialogWindow&)> act);
    Step closeWindow();
    // Presses a button of the message box once it is shown; its text goes
    // to question.
    Step answer(const QString& button, QString* question = nullptr);

    // Whether the person's input, as script lines, holds the line.
    bool wasRecorded(const std::wstring& line);
    // A screenshot of the window with its dialogs, for a person to look at
    // (build/pictures).
    void writePicture(const char* name);

    // The drawing saved into the working folder.
    std::filesystem::path save(const std::string& name);
    // cadhost run on a script over a drawing with modules, its drawing saved.
    std::filesystem::path runScripted(const std::wstring& script, const std::filesystem::path& drawing,
                                      const std::vector<std::wstring>& modules, const std::string& name);
    std::filesystem::path work() const { return work_; }

private:
    std::filesystem::path work_;
    std::filesystem::path previousFolder_;
    std::unique_ptr<cad::DesktopSession> session_;
};

// Types text into a widget as a keyboard (or an input method, for Chinese)
// would, one key event per character.
void typeText(QWidget* widget, const QString& text);

// How many pixels of a picture have the colour.
int pixelsOf(const QImage& image, QRgb colour);

// The bytes of a file.
std::string fileText(const std::filesystem::path& path);
