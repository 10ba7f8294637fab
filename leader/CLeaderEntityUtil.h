#pragma once

#include "leader/VrelCommonDBExport.h"

#include "host/base/ObjectId.h"

#include <string>
#include <vector>

// Interactive creation of leaders for other modules.
class VRELCOMMONDB_API CLeaderEntityUtil {
public:
    CLeaderEntityUtil() = default;
    CLeaderEntityUtil(const CLeaderEntityUtil&) = default;
    CLeaderEntityUtil& operator=(const CLeaderEntityUtil&) = default;
    virtual ~CLeaderEntityUtil();

    // Asks for the tip and the elbow and posts a leader with the lines on
    // the layer (made with colour 7 when the drawing lacks it); the shoulder
    // runs along the UCS X axis away from the tip, as long as the widest line
    // plus half the text height. The null id when the user cancelled.
    static cad::ObjectId Add(std::vector<std::wstring> topText, std::vector<std::wstring> bottomText,
                             double dTextHeight, double dTextWidthFactor, cad::ObjectId textStyleId,
                             const wchar_t* szLayerName);
    // The text as the only top line, no bottom line.
    static cad::ObjectId Add(const std::wstring& strText, double dTextHeight, double dTextWidthFactor,
                             cad::ObjectId textStyleId, const wchar_t* szLayerName);
};
