#include "host/app/HostSession.h"

#include "host/app/DesktopLibrary.h"

#include "host/database/Database.h"
#include "host/desktop/DesktopSession.h"
#include "host/editor/Automation.h"
#include "host/editor/Autosave.h"
#include "host/editor/BuiltinCommands.h"
#include "host/editor/CommandAliases.h"
#include "host/editor/CommandLine.h"
#include "host/editor/CommandProcessor.h"
#include "host/editor/Display.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/DrawingInUse.h"
#include "host/editor/DynamicLinker.h"
#include "host/editor/InputEvents.h"
#include "host/editor/ProfileManager.h"
#include "host/editor/TerminalLineSource.h"
#include "host/editor/UnsavedChanges.h"
#include "host/editor/commands/FileCommands.h"
#include "host/editor/commands/HelpCommand.h"
#include "host/graphics/DrawingRenderer.h"
#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"
#include "host/platform/SessionSignals.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/TerminalDriver.h"
#include "host/ui/UiWork.h"
#include "host/ui/UiDriver.h"

#include <signal.h>
#include <unistd.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string_view>

namespace cad {

namespace {

namespace fs = std::filesystem;

ScriptInput& script()
{
    static ScriptInput input;
    return input;
}

// The session a signal during long work ends.
HostSession* endingSession = nullptr;

void fail(const std::wstring& text) { std::cerr << "cadhost: " << toUtf8(text) << "\n"; }

std::wstring programFolder()
{
    std::error_code ec;
    const fs::path exe = fs::read_symlink("/proc/self/exe", ec);
    return ec ? currentDirectory() : fromFsPath(exe.parent_path());
}

constexpr std::uint32_t kPaperBackground = 0xFFFFFF;

// The largest side of a picture (cairo's images go up to 32767 pixels; a
// picture of this size already takes a gigabyte).
constexpr int kMaxRenderSide = 16384;

// "W,H" with both sides from 1 to kMaxRenderSide.
bool parseRenderSize(const std::string& text, int& width, int& height)
{
    const size_t comma = text.find(',');
    if (comma == std::string::npos)
        return false;
    const auto side = [&](std::string_view digits, int& value) {
        const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
        return ec == std::errc() && end == digits.data() + digits.size() && value >= 1 && value <= kMaxRenderSide;
    };
    const std::string_view all(text);
    return side(all.substr(0, comma), width) && side(all.substr(comma + 1), height);
}

std::wstring absolute(const std::wstring& path) { return fromFsPath(fs::absolute(fsPath(resolvePath(path)))); }

// The picture follows the document's view: seen from aside with hidden or
// shaded faces it is the 3D picture, otherwise the plan.
void setViewOf(const Document& doc, RenderOptions& render)
{
    const ViewState& view = doc.view();
    render.viewDirection = view.direction;
    render.viewTwist = view.twist;
    switch (view.renderMode) {
    case RenderMode::hiddenLine: render.shade = RenderShade::hidden; break;
    case RenderMode::flatShaded:
    case RenderMode::gouraudShaded: render.shade = RenderShade::shaded; break;
    case RenderMode::flatShadedWithWireframe:
    case RenderMode::gouraudShadedWithWireframe: render.shade = RenderShade::shadedWithEdges; break;
    default: render.shade = RenderShade::wireframe; break;
    }
}

// Fits the picture to what model space has on the layer; false when the
// layer is missing or empty.
bool windowOnLayer(const Document& doc, const std::wstring& layer, RenderOptions& render)
{
    const Extents3d extents = DrawingRenderer::layerExtents(doc.database()->modelSpaceId(), layer);
    if (extents.isEmpty())
        return false;
    render.window = DrawingRenderer::planWindow(render, extents);
    render.useWindow = true;
    return true;
}

} // namespace

HostSession::HostSession() = default;

HostSession::~HostSession() = default;

std::optional<HostSession::Options> HostSession::parse(const std::vector<std::string>& args, std::string& error)
{
    Options options;
    bool sized = false, background = false;
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        std::wstring* target = a == "--script"       ? &options.script
                               : a == "--save"       ? &options.save
                               : a == "--render"     ? &options.render
                               : a == "--screenshot" ? &options.screenshot
                               : a == "--render-layer" ? &options.renderLayer
                                                     : nullptr;
        const bool takesValue = target || a == "--render-size" || a == "--background";
        if (takesValue && i + 1 >= args.size()) {
            error = a + " needs a value";
            return std::nullopt;
        }
        if (a == "--gui") {
            if (options.gui) {
                error = "--gui is given twice";
                return std::nullopt;
            }
            options.gui = true;
        } else if (a == "--render-size") {
            if (sized || !parseRenderSize(args[++i], options.renderWidth, options.renderHeight)) {
                error = "--render-size takes W,H: whole numbers of pixels from 1 to " + std::to_string(kMaxRenderSide);
                return std::nullopt;
            }
            sized = true;
        } else if (a == "--background") {
            const std::string& value = args[++i];
            if (background || (value != "white" && value != "dark")) {
                error = "--background takes white or dark";
                return std::nullopt;
            }
            options.darkBackground = value == "dark";
            background = true;
        } else if (target) {
            if (!target->empty()) {
                error = a + " is given twice";
                return std::nullopt;
            }
            *target = fromUtf8(args[++i]);
        } else if (a.size() > 1 && a.front() == '-') {
            error = "no option " + a;
            return std::nullopt;
        } else if (!options.drawing.empty()) {
            error = "one drawing at a time: " + a + " after " + toUtf8(options.drawing);
            return std::nullopt;
        } else {
            options.drawing = fromUtf8(a);
        }
    }
    if (!options.screenshot.empty() && !options.gui) {
        error = "--screenshot goes with --gui";
        return std::nullopt;
    }
    if ((sized || background || !options.renderLayer.empty()) && options.render.empty()) {
        error = "--render-size, --background and --render-layer go with --render";
        return std::nullopt;
    }
    if (!options.render.empty() && !RenderOptions::formatNamedBy(options.render)) {
        error = "--render writes PNG, SVG or PDF, as its file's extension says (.png, .svg, .pdf): " +
                toUtf8(options.render);
        return std::nullopt;
    }
    return options;
}

bool HostSession::startInput(const Options& options)
{
    if (!options.script.empty()) {
        std::wstring why;
        if (!script().loadFile(fsPath(resolvePath(options.script)), why)) {
            fail(L"cannot read the script " + options.script + L": " + why);
            return false;
        }
        ScriptInput::setCurrent(&script());
    }
    if (options.gui) {
        std::wstring reason;
        desktop_ = openDesktopSession(options.screenshot.empty() ? std::wstring() : absolute(options.screenshot),
                                      reason);
        if (!desktop_) {
            fail(L"--gui: " + reason);
            return false;
        }
        desktop_->install();
        person_ = options.screenshot.empty();
        if (person_)
            keepWorkAtSignals();
    } else if (!options.script.empty()) {
        // The script answers everything.
    } else if (isatty(STDIN_FILENO)) {
        // Ctrl+C cancels; SIGTERM and SIGHUP end the session, keeping what is unsaved.
        SessionSignals::install();
        keepWorkAtSignals();
        CommandLine::instance().setSource(std::make_unique<TerminalLineSource>());
        UiDriver::install(std::make_unique<TerminalDriver>());
        person_ = true;
    } else {
        if (!script().loadStream(std::cin, L"<standard input>")) {
            fail(L"cannot read the script from standard input: it does not end within 64 MiB");
            return false;
        }
        ScriptInput::setCurrent(&script());
    }
    return true;
}

void HostSession::runCommands()
{
    do
        CommandProcessor::instance().run();
    while (!mayEnd());
}

bool HostSession::mayEnd()
{
    if (!person_ || keptWithoutAnswer())
        return true;
    if (!UnsavedChanges::isAsking() || CommandProcessor::instance().quitRequested())
        return true;
    // The input ended (the window closed, end of input on the terminal);
    // the person answers in the window, or on the terminal once more.
    if (desktop_) {
        desktop_->reopen();
    } else {
        // A terminal reads again after its end of input (Ctrl+D) once the
        // stream and the C stream under it forget it.
        std::clearerr(stdin);
        std::cin.clear();
    }
    if (UnsavedChanges::settleAll())
        return true;
    if (desktop_)
        return false;
    if (keptWithoutAnswer())
        return true;
    CommandLine::instance().setSource(std::make_unique<TerminalLineSource>());
    return false;
}

bool HostSession::keptWithoutAnswer()
{
    // A closed terminal ends the input before its hang-up comes, if it
    // comes at all: it is the hang-up all the same, nobody is asked.
    if (!desktop_)
        SessionSignals::noteHangUp(STDIN_FILENO);
    const int signal = SessionSignals::endingSignal();
    if (signal == 0 && !UnsavedChanges::wasUnanswered())
        return false;
    // A terminal that closes hangs up twice: the second waits for this.
    SessionSignals::beginKeeping();
    const std::wstring why = signal == SIGHUP ? L"the terminal hung up"
                             : signal == SIGINT ? L"ended by SIGINT"
                             : signal != 0    ? L"ended by SIGTERM"
                                              : L"the input ended before an answer";
    const bool all = Autosave::instance().keepUnsaved([&](const Autosave::Kept& kept) {
        if (kept.file.empty()) {
            std::wstring reasons;
            for (const std::wstring& refusal : kept.refusals)
                reasons += (reasons.empty() ? L"" : L"; ") + refusal;
            fail(why + L"; the unsaved changes of " + kept.drawing + L" are lost: " + reasons);
            return;
        }
        for (const std::wstring& refusal : kept.refusals)
            fail(why + L"; " + refusal);
        fail(why + L"; unsaved changes are kept in " + kept.file);
        if (!kept.leftOut.empty())
            fail(why + L"; " + kept.file + L" " + kept.leftOut);
    });
    changesLost_ = !all;
    return true;
}

void HostSession::keepWorkAtSignals()
{
    endingSession = this;
    SessionSignals::setEndingHandler(&HostSession::endDuringWork);
}

void HostSession::endDuringWork()
{
    if (endingSession) {
        endingSession->keptWithoutAnswer();
        if (endingSession->desktop_)
            endingSession->desktop_->keepLayout();
    }
    // The drawings are not closed in the middle of a command, but the
    // session lets them go: their lock notes go with it.
    for (Document* doc : DocumentManager::instance().documents())
        doc->setLockNote(nullptr);
    SessionSignals::endAsSignalled();
}

bool HostSession::openDrawing(const std::wstring& drawing)
{
    DocumentManager& docs = DocumentManager::instance();
    std::wstring error;
    if (docs.openDocument(absolute(drawing), nullptr, false, &error) == Status::ok)
        return true;
    // A person was told on the command line, and works on a new drawing.
    if (person_) {
        docs.newDocument();
        return true;
    }
    fail(error.empty() ? L"cannot open " + drawing : error);
    return false;
}

void HostSession::save(const std::wstring& path)
{
    std::wstring error;
    if (FileCommands::saveTo(absolute(path), &error))
        return;
    // The save said why on standard error; an earlier run's output is kept
    // on purpose, so say how to have it replaced.
    if (error.ends_with(L"and was not replaced"))
        fail(L"--save replaces no file that this run did not write: remove " + path +
             L" first, or open it as the drawing (cadhost ... " + path + L" --save " + path + L")");
}

void HostSession::render(const Options& options, Document& doc)
{
    RenderOptions render;
    render.format = RenderOptions::formatOf(options.render);
    render.width = options.renderWidth;
    render.height = options.renderHeight;
    render.background = options.darkBackground ? RenderOptions::kWindowBackground : kPaperBackground;
    render.darkenLightColors = !options.darkBackground;
    setViewOf(doc, render);
    for (const ScreenVector& v : screenVectors(&doc))
        render.overlay.push_back({v.from, v.to, v.color, v.highlight});
    if (!options.renderLayer.empty() && !windowOnLayer(doc, options.renderLayer, render)) {
        Refusals::report(L"cannot render " + options.render + L": no entity on the layer " + options.renderLayer);
        return;
    }
    std::wstring error;
    if (DrawingRenderer(doc.database()).renderModelSpace(render, absolute(options.render), &error) != Status::ok)
        Refusals::report(L"cannot render " + options.render + L": " +
                         (error.empty() ? L"the picture could not be drawn" : error));
}

void HostSession::saveAndRender(const Options& options)
{
    if (options.save.empty() && options.render.empty())
        return;
    if (script().stopped()) {
        Refusals::report(L"--save and --render write nothing: the script stopped");
        return;
    }
    Document* doc = DocumentManager::instance().curDocument();
    if (!doc) {
        Refusals::report(L"no drawing is open to save or render");
        return;
    }
    if (!options.save.empty())
        save(options.save);
    if (!options.render.empty())
        render(options, *doc);
}

int HostSession::run(const Options& options)
{
    ProfileManager::registerInstallation(programFolder());
    InputEvents::installHooks();
    BuiltinCommands::registerAll();
    // The application folder holds the program's release folder, wherever
    // the program was started: a working folder is no source of aliases or help.
    const std::wstring applicationFolder = fromFsPath(fsPath(programFolder()).parent_path());
    CommandAliases::instance().load(applicationFolder + L"/" + CommandAliases::kFileName);
    HelpCommand::setFolder(applicationFolder);
    if (!startInput(options))
        return 1;
    // A person sees what is refused as it happens; a run nobody watches
    // fails with it.
    Refusals::setWatched(person_);
    Automation::startServer();
    // A batch run that writes its drawing with --save asks nothing.
    UnsavedChanges::setAsking(options.save.empty());
    DrawingInUse::setAsking(person_);
    DocumentManager& docs = DocumentManager::instance();
    bool ok = options.drawing.empty() ? docs.newDocument() != nullptr : openDrawing(options.drawing);
    if (ok) {
        DynamicLinker::instance().loadModuleList(currentDirectory() + L"/acad.rx");
        if (person_)
            Autosave::instance().start();
        runCommands();
        // What the script expected of its last line is settled; what follows
        // (--save, --render) nobody watches, whoever worked before.
        Refusals::lineTaken(0, false);
        Refusals::setWatched(false);
        saveAndRender(options);
        ok = Refusals::count() == 0;
    }
    // The window goes before the drawings and the modules it shows.
    if (desktop_ && !desktop_->finish())
        ok = false;
    desktop_.reset();
    CommandLine::instance().finishLine();
    runPendingUiWork();
    docs.closeAll();
    Autosave::instance().stop();
    DynamicLinker::instance().unloadAll();
    Automation::stopServer();
    ScriptInput::setCurrent(nullptr);
    SessionSignals::setEndingHandler(nullptr);
    endingSession = nullptr;
    SessionSignals::endAsSignalled();
    return ok && !changesLost_ ? 0 : 1;
}

} // namespace cad
