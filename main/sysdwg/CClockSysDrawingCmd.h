#pragma once

#include "appcommon/CCommand.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

class CClockBranch;
class CDevice;
class CDeviceIdentity;
class CDimensionItem;
namespace cad {
enum class TextHorzMode;
enum class TextVertMode;
} // namespace cad

// The drawing settings and the drawing steps the metro and the railway clock
// drawings share: every entity goes on the layer "广播系统图" in text height
// 300, width factor 0.7 and the style "弱电文字".
class CClockSysDrawingCmd : public CCommand {
public:
    CClockSysDrawingCmd();
    ~CClockSysDrawingCmd() override;

    // One "线缆" item per model of the branch's cables (ascending model),
    // each with the branch's length.
    void GetBranchDimensionItems(const CClockBranch& branch, std::vector<CDimensionItem>& items) const;
    // A horizontal label starting at the position, every item in its upper
    // list; also without items.
    cad::ObjectId AddCableDimension(const cad::Point3d& position, const std::vector<CDimensionItem>& items) const;

protected:
    // The device entity's own block at its own scale; the extents' size out.
    cad::ObjectId InsertDeviceBlock(const CDeviceIdentity& identity, const cad::Point3d& position, double& dWidth,
                                    double& dHeight) const;
    cad::ObjectId AddAlignedText(const cad::Point3d& position, const std::wstring& text, cad::TextHorzMode horzMode,
                                 cad::TextVertMode vertMode) const;
    // The axis-grid range of the device entity's plan position; nothing when
    // either is unknown.
    void AddAxisRangeText(const CDeviceIdentity& identity, const cad::Point3d& position, cad::TextHorzMode horzMode)
        const;
    // The device record of the identity (an empty one when the map lacks it).
    CDevice FindDevice(const CDeviceIdentity& identity) const;

    std::wstring m_strLayer;
    double m_dTextHeight = 300.0;
    double m_dWidthFactor = 0.7;
    cad::ObjectId m_textStyleId;
    std::map<std::wstring, CDevice> m_deviceMap;
    int m_nDrawingScale = 1;
    std::wstring m_strSubSystemName;
};
