#pragma once

#include "tools/helpgen/CommandHelpText.h"
#include "tools/helpgen/CommandListing.h"
#include "tools/helpgen/MenuCommandIndex.h"

#include <string>

// The help index HostHelp.html: a section per command group in the order
// COMMANDS lists them, and an entry per command at the anchor HELP and F1
// open (the upper-cased global name): its names, its aliases, what it does
// and asks, its dialog, and where the menus offer it. A global name that
// several groups register has one entry, at its first group, naming the
// others.
class HelpPageWriter {
public:
    HelpPageWriter(const CommandListing& listing, const CommandHelpText& text, const MenuCommandIndex& menus);

    std::string page() const;

    static std::string escaped(const std::string& text);

private:
    std::string entry(const CommandListing::Registration& first) const;
    std::string description(const CommandListing::Registration& first) const;
    std::string menuLine(const std::string& globalName) const;

    const CommandListing& listing_;
    const CommandHelpText& text_;
    const MenuCommandIndex& menus_;
};
