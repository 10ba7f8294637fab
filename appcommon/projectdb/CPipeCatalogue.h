#pragma once

#include "appcommon/projectdb/CPipe.h"

#include <vector>

// The enabled conduit types of the project database, kept between calls and
// read again only when they may have changed: the catalogue keeps a
// connection of its own and asks SQLite whether any connection, of this
// process or another, committed a change since it read them (PRAGMA
// data_version); a database path that names another file, or a file changed
// in place or replaced (its inode, size or modification time differ), is
// read anew. A command run once a row reads the table once, not once a row.
class CPipeCatalogue {
public:
    // In ascending id, as CPipeDbUtil::GetPipes(false, ...) reads them.
    static std::vector<CPipe> EnabledPipes();
};
