#pragma once

// One switch of the module's own folder: [Tessivor] Tessivor of the file
// Tessivor.dat beside the module file (1 means on; missing means off).
class CAddMenuConfig {
public:
    CAddMenuConfig() = default;
    virtual ~CAddMenuConfig();

    // Reads the switch (the file is created empty when missing).
    static void Load();
    // The switch as Load read it; off before any Load.
    static bool IsAddMenu();
};
