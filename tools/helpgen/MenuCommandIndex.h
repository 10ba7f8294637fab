#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <vector>

// Where the menu files the screen-menu module reads offer a command: the
// item's path ("桥架 › 弯通三通四通 › 水平四通") and its help text, by the
// command's upper-cased global name. A menu file holds lines
// [LABEL,_COMMAND,HELP,ICON]; "**[...]" starts a top menu (a toolbar), a
// label beginning "->" opens a sub-menu and one beginning "<-" is the last
// item of its sub-menu; "***" lines are comments, "[--]" separators.
class MenuCommandIndex {
public:
    struct Place {
        std::string path;
        std::string help;
    };

    // Adds the items of one menu file (UTF-8) under a kind ("menu",
    // "toolbar"); throws when the file cannot be read.
    void addFile(const std::filesystem::path& file, const std::string& kind);
    void addText(const std::string& text, const std::string& kind);

    // By kind, the places of the command (none: empty).
    std::map<std::string, std::vector<Place>> placesOf(const std::string& globalName) const;

private:
    // upper-cased command -> kind -> places
    std::map<std::string, std::map<std::string, std::vector<Place>>> places_;
};
