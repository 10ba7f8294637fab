#pragma once

#include "host/CadApi.h"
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
// kept file or a planted link is never written over or followed. The name
// is claimed as the file takes it: a second session keeping the same
// drawing at the same moment goes on to the next name.
class CAD_API AutosaveFallback {
public:
    enum class Written { yes, nameTaken, failed };
    // Writes the copy to the path, as a new file where newName (nameTaken
    // when something stands at it by then); failed with the reason.
    using Writer = std::function<Written(const std::filesystem::path& path, bool newName, std::wstring& error)>;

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
