#pragma once

// The module's 25 entity classes as the host sees them: registered in the
// order of the table (a class may come before its parent; the hierarchy is
// linked afterwards) and deleted in the unload order, every derived class
// before its base. Drawings and selection filters rely on the names each
// class registers.
class EntityClassTable {
public:
    // Registers every class of the table, in order.
    static void RegisterAll();
    // Deletes every class of the module from the host's class tree.
    static void DeleteAll();
};
