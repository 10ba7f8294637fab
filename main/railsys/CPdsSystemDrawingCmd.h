#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"

#include <map>
#include <string>
#include <vector>

class CDevice;

// What the structured-cabling and service-telephone drawings share before
// their generator takes over: the drawing scale, the text style "弱电文字"
// and the drawing's layer, the frame blocks from the library, and the unit
// sizes taken from the outlets' symbols.
class CPdsSystemDrawingCmd : public CCommand {
public:
    CPdsSystemDrawingCmd();
    ~CPdsSystemDrawingCmd() override;

protected:
    void PrepareStyleAndLayer(const std::wstring& strLayer);
    // The library drawing (relative to the block folder) as the named block
    // definition; the null id, with the message naming the file, when it
    // cannot be had.
    static cad::ObjectId LoadBlock(const wchar_t* szLibraryPath, const wchar_t* szBlockName,
                                   const wchar_t* szMissingFormat);
    // Every device of the drawing, those of the frame types in order, the
    // device map and the unit sizes (U by the factor, W by 3, over the
    // outlets' symbols at the scale); the cable catalogue refreshed.
    void CollectDevices(const std::vector<int>& frameTypes, const std::vector<int>& terminalTypes,
                        double dHeightFactor, std::vector<CDevice>& devices, std::vector<CDevice>& frames);

    std::map<std::wstring, CDevice> m_deviceMap;
    cad::ObjectId m_textStyleId;
    std::wstring m_strLayer;
    int m_nScale = 1;
    double m_dUnitWidth = 0.0;
    double m_dUnitHeight = 0.0;
};
