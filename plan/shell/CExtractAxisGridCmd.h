#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

#include <string>
#include <vector>

class CAxisNameValue;

// Turns the axes of an architectural plan (lines labelled by "_AXISO"
// bubbles whose attribute "A" holds the name) into one axis grid entity on
// the layer "坐标轴网".
class CExtractAxisGridCmd : public CCommand {
public:
    CExtractAxisGridCmd();
    void Execute() override;

    // What a selection yields: positions along x from vertical lines, along
    // y from horizontal ones, and the radius of the last bubble used.
    struct Axes {
        std::vector<CAxisNameValue> horizontal;
        std::vector<CAxisNameValue> vertical;
        double radius = 0.0;
    };
    // Each bubble, in selection order, takes the first line of the selection
    // with an end within reach of its centre; a name already taken skips it.
    Axes CollectAxes(const cad::ObjectIdArray& ids) const;

private:
    // Asks until the name is new or the prompt is cancelled.
    static bool PromptGridName(std::wstring& strName);
    static bool GridNameExists(const std::wstring& strName);

    // The reach of a bubble is this many radii (plus a hair).
    double m_dReachFactor;
};
