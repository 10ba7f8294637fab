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
#include "tools/appgen/SeedCatalog.h"
#include "tools/appgen/SymbolLibrary.h"
#include "tools/appgen/TemplateWriter.h"
#include "tools/appgen/TextFileStager.h"
#include "tools/appgen/UserBlockLibraryWriter.h"

#include <stdexcept>

namespace fs = std::filesystem;

namespace {

// Folders whose whole content the generator makes: emptied first, so that
// nothing of an earlier catalog stays behind.
const char* const kGeneratedFolders[] = {"Block", "MenuIcon", "Resource", "Samples"};
// Folders that must exist, empty unless the generator fills them.
const char* const kRequiredFolders[] = {"Config",         "Template",
                                        "Output",         "Block/Other",
                                        "Block/Shaft",    "Block/DrawingTemplate",
                                        "Block/UserBlock", "MenuIcon",
                                        "Resource/Bitmap"};

} // namespace

void AppContentGenerator::prepareFolders() const
{
    for (const char* folder : kGeneratedFolders)
        fs::remove_all(options_.appFolder / folder);
    for (const char* folder : kRequiredFolders)
        fs::create_directories(options_.appFolder / fs::u8path(folder));
}

void AppContentGenerator::run()
{
    prepareFolders();
    const fs::path sources = options_.sourceFolder / "resources" / "app";
    TextFileStager::stageFolder(sources / "text", options_.appFolder);
    TextFileStager::writeGbkText(options_.appFolder / "version.ini",
                                 L"[Version]\nDateVersion=" + options_.version + L"\n");

    SeedCatalog seed;
    std::wstring error;
    if (!seed.load(cad::fromFsPath(options_.database), error))
        throw std::runtime_error(cad::toUtf8(error));
    ContentSource source;
    source.load(sources / "drawings");
    const SymbolLibrary symbols(source);
    const FigurePainter painter(source, symbols);

    GeneratedFiles files(options_.appFolder);
    DeviceBlockWriter::write(seed, symbols, painter, files);
    for (const DrawingDescription& description : source.drawings())
        DescribedDrawingWriter::write(description, painter, files);
    TemplateWriter::write(seed, source, symbols, painter, files);
    UserBlockLibraryWriter::write(source, files);
    SampleProjectWriter::write(options_.sourceFolder / "samples" / "office", options_.database, seed, symbols, painter,
                               files);
    for (const PictureDescription& picture : source.pictures())
        PictureWriter::write(picture, painter, files);
    ContactSheetWriter::write(symbols, painter, files, options_.sheetFolder);
}
