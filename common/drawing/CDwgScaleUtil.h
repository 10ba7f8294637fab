#pragma once

#include "common/VrelCommonLibExport.h"

#include <string>

namespace cad {
class Database;
}

// The drawing scale kept in the drawing: the information scale n (the plan
// is drawn at 1:n) and the label scale, two 32-bit integers in the Xrecord
// "DwgScale" of the named-object dictionary's entry "DWG_SCALE". A drawing
// without that record has no drawing scale.
class VRELCOMMONLIB_API CDwgScaleUtil {
public:
    CDwgScaleUtil() = default;
    virtual ~CDwgScaleUtil();

    // Writes the record, replacing an earlier one.
    static void SetScale(int nInfoScale, int nLabelScale, cad::Database* pDb);
    // True with both scales when the record exists; false with both left as
    // they were otherwise (a damaged record counts as missing).
    static bool GetScale(int& nInfoScale, int& nLabelScale, cad::Database* pDb);
    // GetScale on the working database, one of the two values.
    static bool GetCurDwgInfoScale(int& nInfoScale);
    static bool GetCurDwgLabelScale(int& nLabelScale);
    // A command that needs the drawing scale and finds none: the text (as
    // the command words it) on the command line, SetDwgScale asked for next,
    // and the command's work reported as not done.
    static void RefuseWithoutScale(const std::wstring& text);
    // Drawing units to real metres and back with the working database's
    // information scale (1 without a record; MToMM also divides by 1 for a
    // stored 0).
    static double MMToM(double dLength);
    static double MToMM(double dLength);

    // The most drawing units a metre becomes (at 1:1; any other information
    // scale divides by at least 1): a box that takes metres declares it, so
    // that it takes only what the drawing can hold in its millimetres.
    static constexpr double kMostUnitsPerMetre = 1000.0;
};
