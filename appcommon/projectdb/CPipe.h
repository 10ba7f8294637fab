#pragma once

#include <string>

// One conduit type of table Pipe, also the record that hands a conduit type
// to the conduit entity: its catalog texts and how it is drawn.
class CPipe {
public:
    int PipeID = 0;
    std::wstring Name;
    std::wstring MaterialName;
    std::wstring Spec;
    std::wstring Unit;
    std::wstring Formula;
    std::wstring Remark;
    int ColorIndex = 0;
    double LineWidth = 0.0;
    std::wstring LineType;
    // Metres.
    double Elevation = 0.0;
    bool Enabled = true;
};
