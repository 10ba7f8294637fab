/*
 * Copies a fixed list of guide scripts into the application's Samples folder under the same
 * relative paths, and records each one after its copy.
 */
#include "tools/appgen/SampleScriptWriter.h"

#include "host/platform/CodePage.h"
#include "tools/appgen/GeneratedFiles.h"

namespace fs = std::filesystem;

namespace {

// Relative to samples/ and to Samples/ alike.
const char* const kGuideScripts[] = {"sysdwg/help-points.scr", "sysdwg/broadcast-metro.scr",
                                     "fasbas/fas-system-drawing.scr"};

} // namespace

void SampleScriptWriter::write(const fs::path& samplesFolder, GeneratedFiles& files)
{
    for (const char* script : kGuideScripts) {
        const std::wstring relative = L"Samples/" + cad::fromUtf8(script);
        const fs::path target = files.fsPathOf(relative);
        fs::create_directories(target.parent_path());
        // Throws if a listed script is missing from the source folder; a copy from an earlier run
        // is replaced.
        fs::copy_file(samplesFolder / script, target, fs::copy_options::overwrite_existing);
        files.record(relative);
    }
}
