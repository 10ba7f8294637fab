#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

// One file of SQL statements, kept whole so that a failing statement can be
// named by its line. The files are UTF-8 (a leading byte-order mark is
// dropped); anything else would reach the database as garbled names.
class SqlScript
{
public:
    // The script of a file, or nothing with `error` saying why (the file
    // cannot be read, or a line is not UTF-8).
    static std::optional<SqlScript> load(const std::filesystem::path& path, std::string& error);

    const std::filesystem::path& path() const { return m_path; }
    const std::string& text() const { return m_text; }

    // The 1-based line of a byte offset into the text.
    int lineAt(std::size_t offset) const;

    // Where the statement that begins at `offset` really starts: past blanks
    // and comments, so that a message points at its first word.
    std::size_t skipBlanksAndComments(std::size_t offset) const;

    // "path:line: " for messages about the text at `offset`.
    std::string location(std::size_t offset) const;

private:
    SqlScript(std::filesystem::path path, std::string text);

    std::filesystem::path m_path;
    std::string m_text;
};
