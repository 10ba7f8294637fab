#pragma once

#include "host/base/ObjectId.h"

#include <string>
#include <vector>

class CDevice;
class CStationModel;

// What the structured-cabling and service-telephone drawing commands prepare
// before their generator takes over: the text style "弱电文字" and the
// drawing's layer, the frame blocks from the library, the frames among the
// station's devices and the unit sizes taken from the outlets' symbols.
class CPdsDrawingSetup {
public:
    struct Units {
        double dWidth = 0.0;
        double dHeight = 0.0;
    };

    // The text style (added when missing) and the layer (colour 7, created
    // when missing); the style's id back.
    static cad::ObjectId PrepareStyleAndLayer(const std::wstring& strLayer);
    // The library drawing (relative to the block folder) as the named block
    // definition; the null id, with the message naming the file, when it
    // cannot be had.
    static cad::ObjectId LoadBlock(const wchar_t* szLibraryPath, const wchar_t* szBlockName,
                                   const wchar_t* szMissingFormat);
    // The devices of the frame types, in model order.
    static std::vector<CDevice> GetFrames(const CStationModel& model, const std::vector<int>& frameTypes);
    // U by the factor, W by 3, over the outlets' symbols at the scale.
    static Units MeasureUnits(const CStationModel& model, const std::vector<int>& terminalTypes, int nScale,
                              double dHeightFactor);
};
