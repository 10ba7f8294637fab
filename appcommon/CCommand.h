#pragma once

// The base of every command class: the command's entry function builds one
// on its stack, runs it once and lets it go, so state that must outlive a
// run lives elsewhere (INI files, the drawing, module-wide objects).
//
// Each module links its own copy of this class (a static library built
// with hidden visibility): no module exports it or calls into another's.
class CCommand {
public:
    CCommand();
    virtual ~CCommand();

    // Runs the whole command.
    virtual void Execute() = 0;
};
