#pragma once

#include "common/VrelCommonLibExport.h"
#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <string>

// Titles of tables drawn in the working database's model space: the title
// text with a thin and a thick rule, running along the X axis of the
// current user coordinate system.
class VRELCOMMONLIB_API CDwgTableUtil {
public:
    CDwgTableUtil() = default;
    virtual ~CDwgTableUtil();

    // A title centred above a table whose upper-left corner is the point:
    // the thin rule 0.15h above it (left out with bSingleLine), the thick
    // rule 0.3h above, the baseline 0.45h above; the rules reach 0.8h beyond
    // each end of the title. The ids in creation order: thin rule, thick
    // rule, title.
    static cad::ObjectIdArray DrawTitle(const cad::Point3d& ptInsert, double dTableWidth, const std::wstring& strTitle,
                                        double dTextHeight, double dWidthFactor, cad::ObjectId textStyleId,
                                        bool bSingleLine, double dThickLineWidth, const wchar_t* szLayerName);
    // A title written at the point, underlined by the thick rule 0.15h and
    // the thin rule 0.3h below its baseline. The ids: title, thin rule,
    // thick rule.
    static cad::ObjectIdArray DrawTitle(const cad::Point3d& ptPosition, const std::wstring& strTitle,
                                        double dTextHeight, double dWidthFactor, cad::ObjectId textStyleId,
                                        bool bSingleLine, double dThickLineWidth, const wchar_t* szLayerName);
};
