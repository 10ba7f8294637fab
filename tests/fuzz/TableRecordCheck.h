#pragma once

#include "fuzz/DxfRoundTripCheck.h"

#include "common/table/OstrelDwgRegionTable.h"
#include "common/table/OstrelDwgTable.h"
#include "host/base/RxClass.h"

#include <string>
#include <string_view>

// What reading any bytes as a drawing that holds tables must hold, shared by
// the fuzz target and the test that replays the inputs it found: the
// drawing-file reader's properties with the table classes registered, so a
// damaged table record is refused at once (kept as a proxy) or reads, saves
// and reads again to the same file.
namespace tablefuzz {

inline void registerTableClasses()
{
    static const bool registered = [] {
        OstrelDwgTable::rxInit();
        OstrelDwgRegionTable::rxInit();
        cad::RxClass::buildClassHierarchy();
        return true;
    }();
    (void)registered;
}

inline std::string tableRecordFault(std::string_view bytes)
{
    registerTableClasses();
    return dxffuzz::roundTripFault(bytes);
}

} // namespace tablefuzz
