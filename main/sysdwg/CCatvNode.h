#pragma once

#include "host/base/ObjectId.h"

#include <string>

// One element of a traced CATV network: a signal source, or a feeder
// together with the splitter, tap or TV outlet at its end (the element
// updates the feeder's node, so both share one code).
class CCatvNode {
public:
    enum Kind { kSignalSource = 0, kFeeder = 1, kSplitter = 11, kTap = 21, kTvOutlet = 31 };

    int m_nKind = kSignalSource;
    // The system-diagram block of the element ("SD_" and the plan block's
    // name); empty for a bare feeder.
    std::wstring m_strBlockName;
    cad::ObjectId m_entityId;   // the element's plan block
    int m_nFirstInt = 0;        // splitter and tap
    double m_dValue = 0.0;      // source: its level
    int m_nSecondInt = 0;       // source: 2; splitter and tap: their second integer
    double m_dFirstReal = 0.0;  // tap
    double m_dSecondReal = 0.0; // splitter: its real; tap: its second real
    cad::ObjectId m_curveId;    // feeder: the last curve of the run
    double m_dLength = 0.0;     // feeder: its own length plus the curves continuing it
    double m_dFeederReal = 0.0; // feeder: the first real of its XData
};
