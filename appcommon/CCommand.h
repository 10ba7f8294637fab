#pragma once

// The base of every command class: the command's entry function builds one
// on its stack, runs it once and lets it go, so state that must outlive a
// run lives elsewhere (INI files, the drawing, module-wide objects).
//
// Header only and including nothing, so that the shared library's command
// classes derive from it without linking the application common library
// (which links the shared library). Hidden visibility gives every module
// its own copy of the class: no module exports it or calls into another's.
class CCommand {
public:
    CCommand() = default;
    virtual ~CCommand() = default;

    // Runs the whole command.
    virtual void Execute() = 0;
};
