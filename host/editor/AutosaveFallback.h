#pragma once

#include "host/platform/PrivateFolder.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace cad {

class Document;

// The places of the user's own that keep a drawing's unsaved changes when
// the session ends unasked and the automatic-save folder refuses them
// (another user's folder or link at its name, a full or unwritable
// temporary folder): first a fresh private folder beside that one, made
// once for the session; then the drawing's own folder, as NAME.sv$ at a
// name nothing holds (NAME_2.sv$, ... when it is taken), so an earlier
// kept file or a planted link is never written over or followed.
class AutosaveFallback {
public:
    // Writes the copy to the path; false with the reason.
    using Writer = std::function<bool(const std::filesystem::path& path, std::wstring& error)>;

    // The file that keeps the document's changes, or empty when no place
    // took them; each place's refusal is added to refusals.
    std::wstring keep(const Document& doc, const std::filesystem::path& firstPlace, const Writer& write,
                      std::vector<std::wstring>& refusals);

private:
    std::wstring keepInFreshFolder(const std::filesystem::path& firstPlace, const Writer& write,
                                   std::vector<std::wstring>& refusals);
    static std::wstring keepBeside(const Document& doc, const Writer& write, std::vector<std::wstring>& refusals);

    std::optional<PrivateFolder> fresh_;
    std::wstring freshRefused_;
};

} // namespace cad
