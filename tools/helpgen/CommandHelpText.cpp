/*
 * Loads the help words from JSON and looks them up by command. read() passes the file's bytes to
 * parse(), which fills a map keyed by upper-cased name; wordsOf() upper-cases its argument in the
 * same way, so neither side's case matters.
 */
#include "tools/helpgen/CommandHelpText.h"

#include "tools/helpgen/AsciiCase.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <iterator>
#include <stdexcept>

CommandHelpText CommandHelpText::read(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + file.string());
    return parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), file.string());
}

CommandHelpText CommandHelpText::parse(const std::string& json, const std::string& fileName)
{
    try {
        const auto root = nlohmann::json::parse(json);
        CommandHelpText text;
        // at() throws on a missing key, so title, introduction and commands are required; value()
        // below falls back to empty, so each part of a command's entry is optional.
        text.title_ = root.at("title").get<std::string>();
        text.introduction_ = root.at("introduction").get<std::vector<std::string>>();
        for (const auto& [name, entry] : root.at("commands").items()) {
            Words words;
            words.does = entry.value("does", "");
            words.asks = entry.value("asks", std::vector<std::string>{});
            words.dialog = entry.value("dialog", "");
            // Names that differ only in case share one key, and the one visited later replaces the
            // earlier.
            text.words_[AsciiCase::upper(name)] = std::move(words);
        }
        return text;
    } catch (const nlohmann::json::exception& e) {
        throw std::runtime_error(fileName + ": " + e.what());
    }
}

CommandHelpText::Words CommandHelpText::wordsOf(const std::string& globalName) const
{
    const auto found = words_.find(AsciiCase::upper(globalName));
    return found == words_.end() ? Words{} : found->second;
}
