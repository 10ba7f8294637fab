#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

namespace cad {
class Database;
}

// Label lines: a line from a point to a bend point, a level shoulder from
// the bend point (to the left when the point lies right of the bend point,
// the texts then right-aligned), and stacks of single-line texts above and
// below the shoulder, a list's first text at the top of its stack. The ids
// come back in creation order (line, shoulder, texts above, texts below),
// a null id for an entity that could not be added. Colours of 256 and
// above leave the entities by layer; a null database means the working one.
class VRELCOMMONLIB_API CDimUtil {
public:
    CDimUtil() = default;
    virtual ~CDimUtil();

    // The shoulder is as long as the widest text above plus half the height.
    static cad::ObjectIdArray AddTopBottomDims(const cad::Point3d& ptStart, const cad::Point3d& ptBend,
                                               const std::vector<std::wstring>& topTexts,
                                               const std::vector<std::wstring>& bottomTexts, double dHeight,
                                               double dWidthFactor, const wchar_t* szLayerName, int nColorIndex,
                                               cad::ObjectId textStyleId, cad::Database* pDb);
    static cad::ObjectIdArray AddTopDims(const cad::Point3d& ptStart, const cad::Point3d& ptBend,
                                         const std::vector<std::wstring>& topTexts, double dHeight,
                                         double dWidthFactor, const wchar_t* szLayerName, int nColorIndex,
                                         cad::ObjectId textStyleId, cad::Database* pDb);
    static cad::ObjectIdArray AddDim(const cad::Point3d& ptStart, const cad::Point3d& ptBend, const wchar_t* szText,
                                     double dHeight, double dWidthFactor, const wchar_t* szLayerName,
                                     int nColorIndex, cad::ObjectId textStyleId, cad::Database* pDb);
    // Asks for the two points (the second rubber-banded from the first) and
    // draws in the working drawing; nothing when either prompt is cancelled.
    static cad::ObjectIdArray Select2PointAddTopDims(const std::vector<std::wstring>& topTexts, double dHeight,
                                                     double dWidthFactor, const wchar_t* szLayerName,
                                                     int nColorIndex, cad::ObjectId textStyleId);
    static cad::ObjectIdArray Select2PointAddDim(const wchar_t* szText, double dHeight, double dWidthFactor,
                                                 const wchar_t* szLayerName, int nColorIndex,
                                                 cad::ObjectId textStyleId);

    // The width of the widest text (0 for none), measured with the text
    // utility's rules.
    static double GetTextMaxWidth(const std::vector<std::wstring>& texts, double dHeight, double dWidthFactor,
                                  cad::ObjectId textStyleId);

private:
    // One stack, from the last text upwards, each text's descent kept above
    // the line below.
    static void CreateTexts(const cad::Point3d& ptBase, const std::vector<std::wstring>& texts, double dHeight,
                            double dWidthFactor, cad::ObjectId textStyleId, bool bRightAligned, int nColorIndex,
                            const wchar_t* szLayerName, double dLineSpacing, cad::ObjectIdArray& ids,
                            cad::Database* pDb);
};
