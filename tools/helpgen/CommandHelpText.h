#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// The words of the help page that no table holds (resources/help/
// CommandHelp.json): the page's title and opening paragraphs, and by
// command (global name, any case) what it does, what it asks and the
// dialog it opens, where the command's own registration says nothing of
// them. A command that is not registered is never listed for having words
// here.
class CommandHelpText {
public:
    struct Words {
        std::string does;
        std::vector<std::string> asks;
        std::string dialog;
    };

    // Throws with the file's name when it cannot be read or is no such
    // object.
    static CommandHelpText read(const std::filesystem::path& file);
    static CommandHelpText parse(const std::string& json, const std::string& fileName);

    const std::string& title() const { return title_; }
    // HTML paragraphs, as written.
    const std::vector<std::string>& introduction() const { return introduction_; }
    // Empty words for a command the file does not name.
    Words wordsOf(const std::string& globalName) const;

private:
    std::string title_;
    std::vector<std::string> introduction_;
    std::map<std::string, Words> words_; // by upper-cased global name
};
