/*
 * Gives the annotation entities a drawing to work in, its information scale, a prepared text style
 * and the filing of point and number lists. The list functions are thin wrappers over two
 * templates that take the filer method as a member pointer, so a new item type needs only its
 * matching write and read methods.
 */
#include "entities/device/AnnotationSupport.h"

#include "entities/device/DeviceEntitySupport.h"

#include "common/drawing/CDwgScaleUtil.h"
#include "host/database/Database.h"
#include "host/database/DbObject.h"
#include "host/filer/DwgFiler.h"
#include "host/gi/GiTextStyle.h"

namespace annotation_support {

cad::Database* DrawingOf(const cad::DbObject* pObj)
{
    cad::Database* pDb = pObj ? pObj->database() : nullptr;
    return pDb ? pDb : cad::workingDatabase();
}

int GetInfoScale(cad::Database* pDb, int nDefault)
{
    int nInfoScale = nDefault, nLabelScale = 0;
    // Without a drawing the lookup is skipped and nDefault stands. The floor below covers both
    // sources: a stored 0 and a default of -5 each give 1.
    if (pDb)
        CDwgScaleUtil::GetScale(nInfoScale, nLabelScale, pDb);
    return nInfoScale < 1 ? 1 : nInfoScale;
}

cad::GiTextStyle MakeTextStyle(cad::ObjectId textStyleId, cad::Database* pDb, double dHeight, double dWidthFactor,
                               bool bCurrentWhenNull)
{
    cad::GiTextStyle style;
    // A given id wins; the drawing's current style is taken only for a null id.
    if (textStyleId.isNull() && bCurrentWhenNull && pDb)
        textStyleId = pDb->textstyle();
    if (!textStyleId.isNull())
        style.fromTextStyleRecord(textStyleId);
    // Size and width come after the record, which could otherwise replace them, and loadStyleRec
    // comes last so that it works on the final values.
    style.setTextSize(dHeight);
    style.setXScale(dWidthFactor);
    style.loadStyleRec(pDb);
    return style;
}

namespace {

template <class T, class Write> void WriteList(cad::DwgFiler* pFiler, const std::vector<T>& items, Write write)
{
    DeviceEntitySupport::WriteCount(pFiler, items);
    for (const T& item : items)
        (pFiler->*write)(item);
}

template <class T, class Read> void ReadList(cad::DwgFiler* pFiler, std::vector<T>& items, Read read)
{
    DeviceEntitySupport::ReadList(pFiler, items, [&] {
        // Value-initialised, so a read that stores nothing still yields a defined item.
        T item{};
        (pFiler->*read)(&item);
        return item;
    });
}

} // namespace

void WritePoints(cad::DwgFiler* pFiler, const cad::Point2dArray& points)
{
    WriteList(pFiler, points, &cad::DwgFiler::writePoint2d);
}

void ReadPoints(cad::DwgFiler* pFiler, cad::Point2dArray& points)
{
    ReadList(pFiler, points, &cad::DwgFiler::readPoint2d);
}

void WriteDoubles(cad::DwgFiler* pFiler, const cad::DoubleArray& values)
{
    WriteList(pFiler, values, &cad::DwgFiler::writeDouble);
}

void ReadDoubles(cad::DwgFiler* pFiler, cad::DoubleArray& values)
{
    ReadList(pFiler, values, &cad::DwgFiler::readDouble);
}

} // namespace annotation_support
