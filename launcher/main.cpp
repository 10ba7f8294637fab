// cadlauncher: finds the installed hosts, lets the user choose one in the
// start dialog, then starts it in the release folder of the modules or
// makes the running host load them. Dialogs are answered by a script
// (--script FILE) or by a person on the terminal.

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "host/platform/Refusals.h"
#include "host/platform/Registry.h"
#include "host/ui/Resources.h"
#include "host/ui/ScriptInput.h"
#include "host/ui/TerminalDriver.h"
#include "host/ui/UiDriver.h"
#include "launcher/CLauncherApp.h"
#include "launcher/LauncherFiles.h"

#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

int main(int argc, char** argv)
{
    const std::string usage = "usage: cadlauncher [--script FILE]\n";
    cad::ScriptInput script;
    if (argc == 3 && std::string(argv[1]) == "--script") {
        std::wstring why;
        if (!script.loadFile(cad::fsPath(cad::resolvePath(cad::fromUtf8(argv[2]))), why)) {
            std::fprintf(stderr, "cadlauncher: cannot read the script %s: %s\n", argv[2], cad::toUtf8(why).c_str());
            return 1;
        }
        cad::ScriptInput::setCurrent(&script);
    } else if (argc != 1) {
        std::fputs(usage.c_str(), stderr);
        return 2;
    } else if (isatty(STDIN_FILENO)) {
        cad::UiDriver::install(std::make_unique<cad::TerminalDriver>());
        // A person answers and reads the boxes: nothing is counted.
        cad::Refusals::setWatched(true);
    }
    // Standard input that is no terminal is left to the host started: it
    // inherits it. Unanswered dialogs take their defaults.
    cad::Resources::instance().load(L"cadlauncher");
    CLauncherApp app(GetLauncherDirectory(), cad::Registry::current());
    app.InitInstance();
    cad::ScriptInput::setCurrent(nullptr);
    return cad::UiDriver::current().failures() == 0 && cad::Refusals::count() == 0 ? 0 : 1;
}
