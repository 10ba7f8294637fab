#pragma once

// One command of the module as the host is given it: the names, the
// registration flags and the entry function the host calls.
struct PlanCommandRow {
    const wchar_t* globalName;
    // Null: the local name is read from CommandAlias.ini.
    const wchar_t* fixedLocalName;
    int flags;
    // Null until the command is built; such a row is not registered.
    void (*entry)();
};
