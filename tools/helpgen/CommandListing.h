#pragma once

#include <string>
#include <utility>
#include <vector>

// What COMMANDS prints: every registered command ("group  global  local")
// in the order the host lists them, and the host's aliases of them.
class CommandListing {
public:
    struct Registration {
        std::string group;
        std::string globalName;
        std::string localName;
    };

    // The listing within the host's output; throws when the output holds
    // none (the host did not start, or printed no command).
    static CommandListing parse(const std::string& hostOutput);

    const std::vector<Registration>& commands() const { return commands_; }
    // The host's aliases of a command, compared without case.
    std::vector<std::string> aliasesOf(const std::string& globalName) const;

private:
    std::vector<Registration> commands_;
    std::vector<std::pair<std::string, std::string>> hostAliases_; // alias, command
};
