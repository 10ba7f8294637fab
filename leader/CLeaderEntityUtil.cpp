/*
 * Builds a leader from two picked points and the given lines: it measures the text to size the
 * shoulder, sets style and direction, and posts the result to model space. The single-text form
 * runs through the list form.
 */
#include "leader/CLeaderEntityUtil.h"

#include "leader/LeaderSupport.h"
#include "leader/OstrelLeader.h"

#include "common/drawing/CDimUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "host/database/Database.h"

#include <algorithm>

CLeaderEntityUtil::~CLeaderEntityUtil() = default;

cad::ObjectId CLeaderEntityUtil::Add(std::vector<std::wstring> topText, std::vector<std::wstring> bottomText,
                                     double dTextHeight, double dTextWidthFactor, cad::ObjectId textStyleId,
                                     const wchar_t* szLayerName)
{
    cad::Point3d ptStart, ptEnd;
    // Asked before anything is made, so a cancelled pick leaves neither a layer nor an entity
    // behind.
    if (!LeaderSupport::GetLeaderPoints(ptStart, ptEnd))
        return {};
    const double widest = std::max(CDimUtil::GetTextMaxWidth(topText, dTextHeight, dTextWidthFactor, textStyleId),
                                   CDimUtil::GetTextMaxWidth(bottomText, dTextHeight, dTextWidthFactor, textStyleId));
    auto* leader = new OstrelLeader(ptStart, ptEnd, widest + 0.5 * dTextHeight, dTextHeight, dTextWidthFactor,
                                    topText, bottomText);
    // The constructor takes neither style nor direction; without these two calls the leader would
    // keep a null style and a rotation of 0.
    leader->SetTextStyle(textStyleId);
    leader->SetRotation(LeaderSupport::ShoulderRotationInUcs(ptStart, ptEnd));
    // The layer is made before the leader is posted on it; a null or empty name skips this.
    if (szLayerName && *szLayerName && !CLayerUtil::Exist(szLayerName, cad::workingDatabase()))
        CLayerUtil::Add(szLayerName, 7, cad::workingDatabase());
    return CDwgDatabaseUtil::PostToModelSpace(leader, szLayerName);
}

cad::ObjectId CLeaderEntityUtil::Add(const std::wstring& strText, double dTextHeight, double dTextWidthFactor,
                                     cad::ObjectId textStyleId, const wchar_t* szLayerName)
{
    return Add({strText}, {}, dTextHeight, dTextWidthFactor, textStyleId, szLayerName);
}
