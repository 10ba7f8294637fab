#pragma once

#include "host/database/PlotSettings.h"

namespace cad {

// A layout tab: its name, tab order, the block holding its entities
// (model space or a paper space) and its plot settings.
class CAD_API Layout : public PlotSettings {
    CAD_RX_DECLARE_MEMBERS(Layout)
public:
    const std::wstring& getLayoutName() const { return layoutName_; }
    Status setLayoutName(const std::wstring& name);
    int getTabOrder() const { return tabOrder_; }
    void setTabOrder(int order) { assertWriteEnabled(); tabOrder_ = order; }
    ObjectId getBlockTableRecordId() const { return block_; }
    Status setBlockTableRecordId(ObjectId id);
    Point2d getLimitsMin() const { return limMin_; }
    Point2d getLimitsMax() const { return limMax_; }
    void setLimits(const Point2d& mn, const Point2d& mx);
    // The viewports (paper-space viewport entities) of the layout's block.
    ObjectIdArray getViewportArray() const;

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    std::wstring layoutName_;
    int tabOrder_ = 0;
    ObjectId block_;
    Point2d limMin_{0, 0}, limMax_{420, 297};
};

} // namespace cad
