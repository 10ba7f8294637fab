// helpgen --app APP_FOLDER --help-text CommandHelp.json --menu VrelMenu.mnu
//         --toolbar VrelToolbar.mnu --out HostHelp.html
// Writes the help index of the application folder from the commands its
// staged host registers (COMMANDS, run in a scratch copy of the folder).

#include "tools/helpgen/CommandHelpText.h"
#include "tools/helpgen/CommandListing.h"
#include "tools/helpgen/HelpPageWriter.h"
#include "tools/helpgen/MenuCommandIndex.h"
#include "tools/helpgen/StagedHostRun.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>

namespace fs = std::filesystem;

namespace {

// Written beside the target and moved into place: never half a page.
void writeWhole(const fs::path& target, const std::string& text)
{
    const fs::path partial = target.string() + ".partial";
    {
        std::ofstream out(partial, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush())
            throw std::runtime_error("cannot write " + partial.string());
    }
    fs::rename(partial, target);
}

} // namespace

int main(int argc, char** argv)
{
    std::map<std::string, std::string> options;
    for (int i = 1; i + 1 < argc; i += 2)
        options[argv[i]] = argv[i + 1];
    for (const char* key : {"--app", "--help-text", "--menu", "--toolbar", "--out"})
        if (!options.count(key)) {
            std::fprintf(stderr,
                         "usage: %s --app DIR --help-text FILE --menu FILE --toolbar FILE --out FILE\n", argv[0]);
            return 2;
        }
    try {
        const auto listing = CommandListing::parse(StagedHostRun::output(options["--app"], "COMMANDS\n"));
        const auto text = CommandHelpText::read(options["--help-text"]);
        MenuCommandIndex menus;
        menus.addFile(options["--menu"], "menu");
        menus.addFile(options["--toolbar"], "toolbar");
        writeWhole(options["--out"], HelpPageWriter(listing, text, menus).page());
        std::printf("helpgen: %zu commands in %s\n", listing.commands().size(), options["--out"].c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "helpgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
