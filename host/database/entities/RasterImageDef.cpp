/*
 * Ties a drawing to an image file: it keeps the path, reads the pixel size out of the file's
 * header, and finds or makes the dictionary that names the definitions. Setting the path and
 * loading are separate steps; the size and the loaded flag keep their old values until load()
 * succeeds. Filing stores the path, flag and size as they stand, without opening the image again.
 */
#include "host/database/entities/RasterImageDef.h"

#include "host/base/RxClass.h"
#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/entities/CurveSupport.h"
#include "host/database/entities/DxfFieldReader.h"
#include "host/database/entities/DxfFieldWriter.h"
#include "host/filer/DwgFiler.h"
#include "host/platform/InputFile.h"
#include "host/platform/Path.h"

#include <stb_image.h>

#include <filesystem>

namespace cad {

CAD_RX_DEFINE_HOST_CLASS(RasterImageDef, DbObject, L"IMAGEDEF", [] { return new RasterImageDef(); })

const wchar_t* const RasterImageDef::kImageDictionaryName = L"ACAD_IMAGE_DICT";

RasterImageDef::RasterImageDef() = default;

Status RasterImageDef::setSourceFileName(const std::wstring& path)
{
    if (path.empty())
        return Status::invalidInput;
    // With an error code the test reports a bad path as not found instead of throwing.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(fsPath(path), ec))
        return Status::fileNotFound;
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    sourceFileName_ = path;
    return Status::ok;
}

Status RasterImageDef::load()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    if (sourceFileName_.empty())
        return Status::fileNotFound;
    const InputFile file(fsPath(sourceFileName_));
    if (!file.isOpen())
        return Status::fileNotFound;
    int width = 0, height = 0, channels = 0;
    // stbi_info reads the header without decoding the pixels. The size and the flag are set after
    // it has passed, so a failed load keeps the former values.
    if (!stbi_info(file.openedPath().c_str(), &width, &height, &channels) || width <= 0 || height <= 0)
        return Status::invalidInput;
    size_ = Vector2d(width, height);
    loaded_ = true;
    return Status::ok;
}

Status RasterImageDef::unload()
{
    if (const Status s = assertWriteEnabled(); s != Status::ok)
        return s;
    // The size stays, so a RasterImage can still take it from an unloaded definition.
    loaded_ = false;
    return Status::ok;
}

Status RasterImageDef::setResolutionUnits(Units units)
{
    return curvesupport::setChecked(*this, isUnit(units), units_, units);
}

Status RasterImageDef::setPixelSize(const Vector2d& size)
{
    return curvesupport::setChecked(*this, size.x > 0.0 && size.y > 0.0, pixelSize_, size);
}

ObjectId RasterImageDef::imageDictionary(Database* db)
{
    return db ? db->namedDictionaryId(kImageDictionaryName, false) : ObjectId();
}

Status RasterImageDef::createImageDictionary(Database* db, ObjectId& dictionaryId)
{
    // Cleared first, so a failed call does not hand back an old id.
    dictionaryId = ObjectId();
    if (!db)
        return Status::noDatabase;
    dictionaryId = db->namedDictionaryId(kImageDictionaryName, true);
    return dictionaryId.isNull() ? Status::failure : Status::ok;
}

std::wstring RasterImageDef::suggestName(ObjectId dictionaryId, const std::wstring& filePath)
{
    std::wstring base = fromFsPath(fsPath(filePath).stem());
    if (base.empty())
        base = L"image";
    // Without a readable dictionary no name counts as taken.
    const auto* dict = Dictionary::cast(dictionaryId.isValid() ? dictionaryId.object() : nullptr);
    std::wstring name = base;
    // With roof and roof_1 taken, roof.png gives roof_2. The name is proposed, not entered, so a
    // second call before the entry is made gives it again.
    for (int n = 1; dict && dict->has(name); ++n)
        name = base + L"_" + std::to_wstring(n);
    return name;
}

Status RasterImageDef::dwgOutFields(DwgFiler* filer) const
{
    if (const Status s = DbObject::dwgOutFields(filer); s != Status::ok)
        return s;
    // dwgInFields() reads these in the same order.
    filer->writeString(sourceFileName_);
    filer->writeBool(loaded_);
    filer->writeVector2d(size_);
    filer->writeInt16(static_cast<std::int16_t>(units_));
    filer->writeVector2d(pixelSize_);
    return filer->filerStatus();
}

Status RasterImageDef::dwgInFields(DwgFiler* filer)
{
    if (const Status s = DbObject::dwgInFields(filer); s != Status::ok)
        return s;
    std::int16_t units = 0;
    filer->readString(&sourceFileName_);
    filer->readBool(&loaded_);
    filer->readVector2d(&size_);
    filer->readInt16(&units);
    filer->readVector2d(&pixelSize_);
    if (filer->filerStatus() != Status::ok)
        return filer->filerStatus();
    // Checked before the cast, so units_ does not receive a value outside the enum.
    if (!isUnit(units))
        return Status::invalidInput;
    units_ = static_cast<Units>(units);
    return Status::ok;
}

template <class Self, class Visit>
void RasterImageDef::forEachDxfField(Self& self, std::int32_t& units, const Visit& visit)
{
    const std::int32_t classVersion = 0;
    visit(DxfSubclass{L"AcDbRasterImageDef"});
    visit(dxfField(90, classVersion));
    visit(dxfField(1, self.sourceFileName_));
    visit(dxfField(10, self.size_));
    visit(dxfField(11, self.pixelSize_, [](Vector2d& size) { return size.x > 0.0 && size.y > 0.0; }));
    visit(dxfField(280, self.loaded_));
    // The units travel as a plain integer, so that a number from a file can be checked before it
    // becomes an enum value.
    visit(dxfField(281, units));
}

Status RasterImageDef::dxfOutFields(DxfFiler* filer) const
{
    if (const Status s = DbObject::dxfOutFields(filer); s != Status::ok)
        return s;
    auto units = static_cast<std::int32_t>(units_);
    forEachDxfField(*this, units, DxfFieldWriter(filer));
    return filer->filerStatus();
}

Status RasterImageDef::dxfInFields(DxfFiler* filer)
{
    if (const Status s = DbObject::dxfInFields(filer); s != Status::ok)
        return s;
    auto units = static_cast<std::int32_t>(units_);
    const Status s = readDxfFields(filer, [&](const auto& visit) { forEachDxfField(*this, units, visit); });
    // Unlike in the binary reader, an unknown unit is passed over and the present one kept, while
    // the other fields still count.
    if (isUnit(units))
        units_ = static_cast<Units>(units);
    return s;
}

} // namespace cad
