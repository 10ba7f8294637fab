#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/geometry/Point3d.h"

// Raster images of the working drawing: definitions kept in its image
// dictionary under the caller's image names, and image entities placed in
// model space.
class VRELCOMMONLIB_API CRasterImageUtil {
public:
    CRasterImageUtil() = default;
    virtual ~CRasterImageUtil();

    // Loads the image file into a new definition and stores it under the
    // name, replacing a definition of that name. The host's status: on
    // failure nothing is left in the drawing (a missing file or one that is
    // no image is also reported on the command line).
    static cad::Status AddImageDef(const wchar_t* szImageFile, const wchar_t* szImageName, cad::ObjectId& imageDefId);
    // An image of the file, one pixel nScale drawing units, its lower-left
    // corner at the insertion point and its edges along X and Y, in model
    // space of the working drawing; the null id when it cannot be made (a
    // scale of 0 among the reasons).
    static cad::ObjectId Add(const wchar_t* szImageFile, const wchar_t* szImageName, const cad::Point3d& ptInsert,
                             const wchar_t* szLayerName, int nScale);
    // Points the named definition at another file and reloads it. False
    // when the drawing has no image dictionary or it does not open for
    // write; true otherwise, also when no definition has the name.
    static bool ModifyImageDef(const wchar_t* szImageName, const wchar_t* szNewImageFile);
};
