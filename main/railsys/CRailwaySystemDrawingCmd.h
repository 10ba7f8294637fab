#pragma once

#include "main/railsys/CSwitchTreeSystemDrawingCmd.h"

#include <optional>
#include <string>
#include <vector>

// The run that the national-railway enquiry, help-point and
// integrated-display drawings share: devices of a type range, their top
// devices of the root type (none stops the run before the topology is
// loaded), then one tree per top device, each 2000 below the one before. No
// source identities: these drawings do not lead back to the plan.
class CRailwaySystemDrawingCmd : public CSwitchTreeSystemDrawingCmd {
public:
    struct Settings {
        const wchar_t* title;
        int nSubSystemCode;
        // Device types t with nLowestType < t <= nHighestType.
        int nLowestType;
        int nHighestType;
        int nRootType;
        const wchar_t* noRootMessage;
        const wchar_t* noScaleMessage;
        LabelForm labelForm;
    };

    ~CRailwaySystemDrawingCmd() override;

    void Execute() override;

protected:
    explicit CRailwaySystemDrawingCmd(const Settings& settings);

    // The height of the tree drawn for one top device at its top-left point.
    virtual double DrawRootTree(const CDevice& root, const cad::Point3d& ptTopLeft, const CTopologyMap& topology) = 0;
    // The devices among which children are looked for: all of the run's
    // unless the drawing narrows them down.
    virtual std::vector<CDevice> ChildCandidates(const std::vector<CDevice>& devices) const;
    // The axis-grid range of the device's plan position, centred on its
    // baseline at the point; nothing without a position or a grid there.
    void DrawAxisRangeText(const cad::Point3d& pt, const CDevice& device);

private:
    Settings m_settings;
    // The drawing's axis grids, read once per run.
    std::optional<cad::ObjectIdArray> m_axisGridIds;
};
