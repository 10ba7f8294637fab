/*
 * Brings image files into the working drawing in two steps: a definition stored in the image
 * dictionary, then an image entity that refers to it. Add runs AddImageDef first and goes on only
 * when that gave a definition id. ModifyImageDef changes a stored definition in place, so its id
 * and the images that refer to it stay as they are.
 */
#include "common/drawing/CRasterImageUtil.h"

#include "common/base/CFileUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/ObjectGuard.h"
#include "host/database/entities/RasterImage.h"
#include "host/database/entities/RasterImageDef.h"
#include "host/editor/DynamicLinker.h"
#include "host/platform/CommandLineOutput.h"

#include <memory>

namespace {

const wchar_t* const kImageSupportModule = L"acISMui.arx";

void EnsureImageSupport()
{
    // Asked on each AddImageDef, before the first image object is made; a module that is already
    // loaded is not loaded again.
    if (!CFileUtil::IsArxFileLoaded(kImageSupportModule))
        cad::DynamicLinker::instance().loadModule(kImageSupportModule);
}

// The working drawing's image dictionary, made when it has none.
cad::Status ImageDictionary(cad::ObjectId& dictionaryId)
{
    cad::Database* db = cad::workingDatabase();
    dictionaryId = cad::RasterImageDef::imageDictionary(db);
    return dictionaryId.isNull() ? cad::RasterImageDef::createImageDictionary(db, dictionaryId) : cad::Status::ok;
}

} // namespace

CRasterImageUtil::~CRasterImageUtil() = default;

cad::Status CRasterImageUtil::AddImageDef(const wchar_t* szImageFile, const wchar_t* szImageName,
                                          cad::ObjectId& imageDefId)
{
    EnsureImageSupport();
    // The smart pointer owns the definition until the dictionary has taken it, so each early
    // return below deletes it.
    auto definition = std::make_unique<cad::RasterImageDef>();
    if (const cad::Status s = definition->setSourceFileName(szImageFile ? szImageFile : L""); s != cad::Status::ok) {
        cad::printToCommandLine(L"Error: Could not find the image file.\n");
        return s;
    }
    // The load comes before the dictionary is made or opened, so an unreadable file changes
    // nothing in the drawing.
    if (const cad::Status s = definition->load(); s != cad::Status::ok) {
        cad::printToCommandLine(L"Error: Could not open the image file.\n");
        return s;
    }
    cad::ObjectId dictionaryId;
    if (const cad::Status s = ImageDictionary(dictionaryId); s != cad::Status::ok)
        return s;
    cad::ObjectGuard<cad::Dictionary> dictionary(dictionaryId, cad::OpenMode::forWrite);
    if (!dictionary)
        return dictionary.openStatus();
    cad::ObjectId id;
    const cad::Status stored = dictionary->setAt(szImageName ? szImageName : L"", definition.get(), id);
    if (stored != cad::Status::ok)
        return stored;
    // Once stored, the definition belongs to the database: it has to be closed and must not be
    // deleted, hence the release.
    definition.release()->close();
    // Written only on success; after a failure the caller's id is unchanged.
    imageDefId = id;
    return stored;
}

cad::ObjectId CRasterImageUtil::Add(const wchar_t* szImageFile, const wchar_t* szImageName,
                                    const cad::Point3d& ptInsert, const wchar_t* szLayerName, int nScale)
{
    cad::ObjectId definitionId;
    if (AddImageDef(szImageFile, szImageName, definitionId) != cad::Status::ok)
        return cad::ObjectId();
    auto image = std::make_unique<cad::RasterImage>();
    if (image->setImageDefId(definitionId) != cad::Status::ok)
        return cad::ObjectId();
    // The size comes from the definition, so it can be read only after setImageDefId. An image of
    // 640 by 480 pixels at scale 2 gets edges of 1280 and 960 units.
    const cad::Vector2d pixels = image->imageSize();
    if (image->setOrientation(ptInsert, cad::Vector3d(nScale * pixels.x, 0, 0),
                              cad::Vector3d(0, nScale * pixels.y, 0)) != cad::Status::ok)
        return cad::ObjectId();
    return CDwgDatabaseUtil::PostToModelSpace(image.release(), szLayerName, nullptr);
}

bool CRasterImageUtil::ModifyImageDef(const wchar_t* szImageName, const wchar_t* szNewImageFile)
{
    const cad::ObjectId dictionaryId = cad::RasterImageDef::imageDictionary(cad::workingDatabase());
    cad::ObjectGuard<cad::Dictionary> dictionary(dictionaryId, cad::OpenMode::forWrite);
    if (!dictionary)
        return false;
    cad::ObjectId definitionId;
    if (dictionary->getAt(szImageName ? szImageName : L"", definitionId) != cad::Status::ok)
        return true;
    cad::ObjectGuard<cad::RasterImageDef> definition(definitionId, cad::OpenMode::forWrite);
    if (definition) {
        // The old image is let go before the file name changes, so that load reads the new file.
        definition->unload();
        definition->setSourceFileName(szNewImageFile ? szNewImageFile : L"");
        definition->load();
    }
    return true;
}
