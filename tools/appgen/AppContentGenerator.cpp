#include "tools/appgen/AppContentGenerator.h"

#include "host/platform/CodePage.h"
#include "host/platform/Path.h"
#include "tools/appgen/ContactSheetWriter.h"
#include "tools/appgen/ContentSource.h"
#include "tools/appgen/DescribedDrawingWriter.h"
#include "tools/appgen/DeviceBlockWriter.h"
#include "tools/appgen/FigurePainter.h"
#include "tools/appgen/GeneratedFiles.h"
#include "tools/appgen/PictureWriter.h"
#include "tools/appgen/SampleProjectWriter.h"
#include "tools/appgen/SampleScriptWriter.h"
#include "tools/appgen/SeedCatalog.h"
#include "tools/appgen/SymbolLibrary.h"
#include "tools/appgen/TemplateWriter.h"
#include "tools/appgen/TextFileStager.h"
#include "tools/appgen/UserBlockLibraryWriter.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Made beside the content it replaces, so that a failed run leaves the
// application folder as it was.
const char* const kStagingFolder = ".appgen-staging";
// Folders whose whole content the generator makes: replaced as a whole, so
// that nothing of an earlier catalog stays behind.
const char* const kGeneratedFolders[] = {"Block", "MenuIcon", "Resource", "Samples"};
// Folders that must exist, empty unless the generator fills them; the
// first three may hold the user's files and are never emptied.
const char* const kRequiredFolders[] = {"Config",         "Template",
                                        "Output",         "Block/Other",
                                        "Block/Shaft",    "Block/DrawingTemplate",
                                        "Block/UserBlock", "MenuIcon",
                                        "Resource/Bitmap"};

bool isGeneratedFolder(const fs::path& name)
{
    for (const char* folder : kGeneratedFolders)
        if (name == folder)
            return true;
    return false;
}

// Moves the staged content into the application folder: the generated
// folders replace their predecessors, every other staged file (settings,
// icons, databases) replaces its namesake and nothing else.
void publishStagedContent(const fs::path& staging, const fs::path& app)
{
    for (const auto& entry : fs::directory_iterator(staging)) {
        const fs::path name = entry.path().filename();
        if (entry.is_directory() && !isGeneratedFolder(name)) {
            fs::create_directories(app / name);
            publishStagedContent(entry.path(), app / name);
            continue;
        }
        fs::remove_all(app / name);
        fs::rename(entry.path(), app / name);
    }
}

} // namespace

void AppContentGenerator::run()
{
    const fs::path staging = options_.appFolder / kStagingFolder;
    fs::remove_all(staging);
    try {
        generate(staging);
        publishStagedContent(staging, options_.appFolder);
        fs::remove_all(staging);
    } catch (...) {
        fs::remove_all(staging);
        throw;
    }
}

void AppContentGenerator::generate(const fs::path& target) const
{
    for (const char* folder : kRequiredFolders)
        fs::create_directories(target / fs::u8path(folder));
    const fs::path sources = options_.sourceFolder / "resources" / "app";
    TextFileStager::stageFolder(sources / "text", target);
    TextFileStager::writeGbkText(target / "version.ini", L"[Version]\nDateVersion=" + options_.version + L"\n");

    SeedCatalog seed;
    std::wstring error;
    if (!seed.load(cad::fromFsPath(options_.database), error))
        throw std::runtime_error(cad::toUtf8(error));
    ContentSource source;
    source.load(sources / "drawings");
    const SymbolLibrary symbols(source);
    const FigurePainter painter(source, symbols);

    GeneratedFiles files(target);
    DeviceBlockWriter::write(seed, symbols, painter, files);
    for (const DrawingDescription& description : source.drawings())
        DescribedDrawingWriter::write(description, painter, files);
    TemplateWriter::write(seed, source, symbols, painter, files);
    UserBlockLibraryWriter::write(source, files);
    SampleProjectWriter::write(options_.sourceFolder / "samples" / "office", options_.database, seed, symbols, painter,
                               files);
    SampleScriptWriter::write(options_.sourceFolder / "samples", files);
    for (const PictureDescription& picture : source.pictures())
        PictureWriter::write(picture, painter, files);
    ContactSheetWriter::write(symbols, painter, files, options_.sheetFolder);
}
