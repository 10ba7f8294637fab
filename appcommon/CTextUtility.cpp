/*
 * Adds a text through CTextUtil::Add, then opens it by its id to set the width factor, which that
 * call does not take.
 */
#include "appcommon/CTextUtility.h"

#include "common/drawing/CTextUtil.h"

#include "host/database/ObjectGuard.h"
#include "host/database/entities/Text.h"

CTextUtility::~CTextUtility() = default;

cad::ObjectId CTextUtility::AddText(const cad::Point3d& point, const std::wstring& text, double dx, double dy,
                                    double height, const std::wstring& layerName, double widthFactor,
                                    cad::ObjectId textStyleId, double rotation, cad::Database* database)
{
    const cad::ObjectId id =
        CTextUtil::Add(point, text.c_str(), dx, dy, height, textStyleId, rotation, layerName.c_str(), database);
    // If the text does not open, it stays in the drawing as Add made it.
    cad::ObjectGuard<cad::Text> added(id, cad::OpenMode::forWrite);
    if (added)
        added->setWidthFactor(widthFactor);
    return id;
}
