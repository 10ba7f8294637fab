#pragma once

#include "host/base/ObjectId.h"
#include "host/database/OpenMode.h"
#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class OstrelBridge;

// Lists of tray runs held open while a command works on them: selecting and
// opening them, closing and erasing them, choosing the widest, narrowest,
// lowest or highest, testing them for parallel and level runs, ordering
// them by elevation, the nearest ends of two runs, and the tray code.
//
// Nothing here opens or closes a run unless it says so; whoever opened a
// run closes it. A run's bottom elevation is the lower z of its ends.
class CBridgeUtility {
public:
    CBridgeUtility() = default;
    virtual ~CBridgeUtility();

    // Prints the prompt and appends the tray runs the user selects; true
    // when any was added.
    static bool SelectBridgeIds(cad::ObjectIdArray& ids, const wchar_t* szPrompt);
    // The selection opened for write and appended; false when nothing was
    // selected or none of it opened.
    static bool SelectBridgesForWrite(std::vector<OstrelBridge*>& bridges, const wchar_t* szPrompt);
    // Appends the runs of the ids opened in the mode; ids that do not open,
    // or are no tray runs, are passed over. True when the list is not empty
    // afterwards.
    static bool OpenBridges(const cad::ObjectIdArray& ids, std::vector<OstrelBridge*>& bridges, cad::OpenMode mode);
    static void CloseBridges(const std::vector<OstrelBridge*>& bridges);
    // The runs are open for write; they stay open.
    static void EraseBridges(std::vector<OstrelBridge*> bridges);
    static void EraseAndCloseBridges(std::vector<OstrelBridge*> bridges);
    // No id null, erased or invalid; true for none.
    static bool AreIdsValid(const cad::ObjectIdArray& ids);

    // The first of greatest width above 0; null when no width exceeds 0.
    static OstrelBridge* GetWidestBridge(std::vector<OstrelBridge*> bridges);
    // The first of smallest width; null for an empty list.
    static OstrelBridge* GetNarrowestBridge(std::vector<OstrelBridge*> bridges);
    // The first of lowest bottom elevation; null for an empty list.
    static OstrelBridge* GetLowestBridge(const std::vector<OstrelBridge*>& bridges);
    // The first of highest bottom elevation when that is above 0, else the
    // first run; null for an empty list.
    static OstrelBridge* GetHighestBridge(std::vector<OstrelBridge*> bridges);

    // Start-to-end directions parallel either way within the vector
    // tolerance.
    static bool IsParallel(const OstrelBridge* pBridge1, const OstrelBridge* pBridge2, double dTol);
    // Each run parallel to the next within 1e-5; true for fewer than two.
    static bool AreAllParallel(std::vector<OstrelBridge*> bridges);
    // The ends' z differ by less than 1e-7.
    static bool IsHorizontal(const OstrelBridge* pBridge);
    static bool AreAllHorizontal(const std::vector<OstrelBridge*>& bridges);
    // Highest bottom elevation first; equal ones in no particular order.
    static void SortByElevationDescending(std::vector<OstrelBridge*>& bridges);
    // The end of the first run and the end of the second that lie nearest
    // each other; of equal distances the pair first in the order start/start,
    // start/end, end/start, end/end.
    static cad::Point3dArray GetNearestEndPoints(const OstrelBridge* pBridge1, const OstrelBridge* pBridge2);
    // Each value divided by the scale; nothing for a scale of 0.
    static void DivideByScale(int nScale, double& dValue1, double& dValue2, double& dValue3);
    // "C-01-" (槽式桥架), "P-01-" (盘式桥架) or "T-01-", then height / 10
    // and width / 100 of the size "width*height" in millimetres: "%d-%d"
    // when both are whole, else "%.1f-%.1f". A missing number reads 0.
    static std::wstring GetBridgeCode(const std::wstring& strTypeName, const std::wstring& strSize);
};
