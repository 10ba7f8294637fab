#pragma once

#include "tools/dbgen/SqlScript.h"

#include <filesystem>
#include <string>
#include <vector>

// Makes a SQLite database file from SQL scripts, all of them in one
// transaction. The file is written beside the output under a temporary name
// and renamed over it only when every statement ran, so a failed build
// leaves the previous file as it was and never a half-filled one.
class DatabaseBuilder
{
public:
    explicit DatabaseBuilder(std::filesystem::path output);

    // Runs the scripts in order; false with `error` naming the file and line
    // of the statement that failed.
    bool build(const std::vector<SqlScript>& scripts, std::string& error) const;

private:
    std::filesystem::path m_output;
};
