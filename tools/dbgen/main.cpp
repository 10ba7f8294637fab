// dbgen OUTPUT SCRIPT...: makes the project database file from its schema
// and seed scripts (resources/Database), run in the order given.

#include "tools/dbgen/DatabaseBuilder.h"
#include "tools/dbgen/SqlScript.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s OUTPUT.db SCRIPT.sql...\n", argv[0]);
        return 2;
    }
    std::string error;
    std::vector<SqlScript> scripts;
    for (int i = 2; i < argc; ++i) {
        auto script = SqlScript::load(argv[i], error);
        if (!script) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        scripts.push_back(std::move(*script));
    }
    if (!DatabaseBuilder(argv[1]).build(scripts, error)) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    return 0;
}
