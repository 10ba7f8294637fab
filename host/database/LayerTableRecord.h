/*
 * Holds the properties of one layer as plain members behind getters and setters. Setters call
 * assertWriteEnabled before they touch a member, and the four filing overrides carry the same
 * members to and from binary and DXF.
 */
#pragma once

#include "host/base/Color.h"
#include "host/base/LineWeight.h"
#include "host/database/SymbolTableRecord.h"

namespace cad {

class CAD_API LayerTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(LayerTableRecord)
public:
    Color color() const { return color_; }
    void setColor(const Color& c) { assertWriteEnabled(); color_ = c; }
    int colorIndex() const { return color_.colorIndex(); }
    // Goes through setColor, so the write check is made there; any true colour set before is
    // replaced.
    void setColorIndex(int index) { setColor(Color::fromIndex(index)); }
    bool isOff() const { return off_; }
    void setIsOff(bool on) { assertWriteEnabled(); off_ = on; }
    bool isFrozen() const { return frozen_; }
    // Returns invalidInput when asked to freeze the database's current layer, so the result needs
    // checking.
    Status setIsFrozen(bool on);
    bool isLocked() const { return locked_; }
    void setIsLocked(bool on) { assertWriteEnabled(); locked_ = on; }
    bool isPlottable() const { return plottable_; }
    Status setIsPlottable(bool on) { assertWriteEnabled(); plottable_ = on; return Status::ok; }
    bool isHidden() const { return hidden_; }
    void setIsHidden(bool on) { assertWriteEnabled(); hidden_ = on; }
    ObjectId linetypeObjectId() const { return linetype_; }
    void setLinetypeObjectId(ObjectId id) { assertWriteEnabled(); linetype_ = id; }
    LineWeight lineWeight() const { return lineWeight_; }
    Status setLineWeight(LineWeight w) { assertWriteEnabled(); lineWeight_ = w; return Status::ok; }
    const std::wstring& description() const { return description_; }
    void setDescription(const std::wstring& d) { assertWriteEnabled(); description_ = d; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    // The DXF reader falls back to the same index 7 when a file gives no colour.
    Color color_ = Color::fromIndex(7);
    // Off and frozen are separate states, and setting one does not change the other.
    bool off_ = false, frozen_ = false, locked_ = false, plottable_ = true, hidden_ = false;
    // Filed as a hard pointer in binary but by name in DXF.
    ObjectId linetype_;
    LineWeight lineWeight_ = LineWeight::byLineWeightDefault;
    std::wstring description_;
};

} // namespace cad
