#pragma once

#include "host/database/DbObject.h"
#include "host/geometry/Vector2d.h"

#include <string>

namespace cad {

// An image file a drawing shows through raster image entities. The
// definitions of a drawing live in the image dictionary, the entry
// "ACAD_IMAGE_DICT" of the named-object dictionary, under their image
// names. Loading reads the size in pixels from the file's header (PNG,
// JPEG, BMP and the other formats of the image decoder); the pixels
// themselves are not kept.
class CAD_API RasterImageDef : public DbObject {
    CAD_RX_DECLARE_MEMBERS(RasterImageDef)
public:
    enum Units { kNone = 0, kMillimeter = 1, kCentimeter = 2, kMeter = 3, kKilometer = 4, kInch = 5, kFoot = 6,
                 kYard = 7, kMile = 8, kMicroinches = 9, kMils = 10 };

    static const wchar_t* const kImageDictionaryName; // "ACAD_IMAGE_DICT"

    RasterImageDef();

    const std::wstring& sourceFileName() const { return sourceFileName_; }
    // Fails with fileNotFound when no such file exists; the name is kept as
    // given (paths are resolved when the file is read).
    Status setSourceFileName(const std::wstring& path);
    // Reads the image size from the file; fileNotFound or invalidInput (not
    // an image) leave the definition unloaded.
    Status load();
    Status unload();
    bool isLoaded() const { return loaded_; }
    // Width and height in pixels.
    Vector2d size() const { return size_; }
    Units resolutionUnits() const { return units_; }
    Status setResolutionUnits(Units units);
    // The size of one pixel in drawing units when no other is given.
    Vector2d pixelSize() const { return pixelSize_; }
    Status setPixelSize(const Vector2d& size);

    // The image dictionary of a database; null when it has none.
    static ObjectId imageDictionary(Database* db);
    // The image dictionary, made when the database has none.
    static Status createImageDictionary(Database* db, ObjectId& dictionaryId);
    // An image name for a file that the dictionary does not hold yet: the
    // file's name without folder and extension, with a number added when taken.
    static std::wstring suggestName(ObjectId dictionaryId, const std::wstring& filePath);

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    static bool isUnit(int units) { return units >= kNone && units <= kMils; }
    // Visits each drawing-file field once, in file order (DxfField); the
    // units are filed from their own variable.
    template <class Self, class Visit> static void forEachDxfField(Self& self, std::int32_t& units, const Visit& visit);

    std::wstring sourceFileName_;
    bool loaded_ = false;
    Vector2d size_;
    Units units_ = kNone;
    Vector2d pixelSize_{1.0, 1.0};
};

} // namespace cad
