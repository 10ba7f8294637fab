#pragma once

#include "host/CadApi.h"
#include "host/editor/RegisteredCommand.h"

#include <functional>
#include <string>

namespace cad {

// HELP and F1: a command's line as COMMANDS lists it (with its host
// aliases) and where its page is, the help index of the application folder
// at the command's anchor; a window that shows pages opens it too.
class CAD_API HelpCommand {
public:
    static const wchar_t* const kIndexFile;
    // Opens a page ("file#anchor"); none on the terminal and in scripts.
    using Viewer = std::function<void(const std::wstring& page)>;

    // The application folder holding the index.
    static void setFolder(const std::wstring& folder);
    // Returns the viewer installed before.
    static Viewer setViewer(Viewer viewer);

    // HELP: the running command's help when it runs transparently, else
    // asks for a command's name (Enter: the index).
    static void run();
    // F1: help on the command that runs (the index between commands).
    static void key();
    // Help on a command by any of its names; empty: the index.
    static void show(const std::wstring& name);
    // The page of a command (global name; empty: the index itself).
    static std::wstring pageOf(const std::wstring& globalName);
    // "group  global  local", as COMMANDS prints it.
    static std::wstring listLine(const RegisteredCommand& command);
};

} // namespace cad
