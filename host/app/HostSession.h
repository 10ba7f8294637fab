#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace cad {

class DesktopSession;
class Document;

// One run of the host program: start-up, the drawing, the commands, the
// results.
class HostSession {
public:
    struct Options {
        std::wstring script;
        std::wstring save;
        std::wstring render;
        // The picture's size (--render-size W,H; pixels, or points for SVG
        // and PDF); a height of 0 follows the drawing's aspect.
        int renderWidth = 1600;
        int renderHeight = 0;
        // --background dark draws as the window does; white (the default)
        // darkens colours too light to read on paper.
        bool darkBackground = false;
        // --render-layer NAME: the picture shows the extents of the entities
        // on that layer (with the margin) and all that lies inside them, so
        // a drawing that shares model space with others can be shown alone.
        std::wstring renderLayer;
        std::wstring drawing;
        // The desktop window (--gui), and the picture of it written when
        // the script is done (--screenshot, with --gui only).
        bool gui = false;
        std::wstring screenshot;
    };

    HostSession();
    ~HostSession();

    // Nothing for a malformed command line; error then says what is wrong.
    static std::optional<Options> parse(const std::vector<std::string>& args, std::string& error);
    // The exit status: 0, or 1 after a fatal error, a refusal in a run no
    // person watches (a refused script line, a failed save or export, a
    // file not replaced: Refusals), or when unsaved changes could be kept
    // nowhere.
    int run(const Options& options);

private:
    bool startInput(const Options& options);
    // The commands, until the input ends or QUIT; in a session a person
    // works in, again while they keep a drawing open when asked.
    void runCommands();
    bool mayEnd();
    // When no answer can come any more (SIGTERM or SIGHUP came, or the
    // question went unanswered), what is unsaved is kept aside, the
    // drawings' own files as they are, and standard error says where (or
    // which drawings' changes were lost); whether it came to that.
    bool keptWithoutAnswer();
    // SIGTERM and SIGHUP in a session a person works in (the terminal, the
    // window): the work kept as at a prompt also while the host computes.
    void keepWorkAtSignals();
    // SIGTERM or SIGHUP during long work: the work kept as at a prompt (and
    // the window's layout as at its end), then the process ends with the
    // signal.
    static void endDuringWork();
    // The drawing named on the command line; a person who named one that
    // cannot be opened works on a new drawing.
    bool openDrawing(const std::wstring& drawing);
    // --save and --render, after the commands; what fails is a refusal of
    // the run (Refusals), as a failed save of a command is.
    void saveAndRender(const Options& options);
    void save(const std::wstring& path);
    void render(const Options& options, Document& doc);

    std::unique_ptr<DesktopSession> desktop_;
    // A person answers: the terminal, or the window with no screenshot to end it.
    bool person_ = false;
    bool changesLost_ = false;
};

} // namespace cad
