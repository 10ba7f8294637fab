/*
 * Gives typed access to the variables of a dimension style. The named getters pass a fixed group
 * code to dimReal(), dimInt() or dimId(), which convert what dimVar() returns, so they work on a
 * style with nothing set. For example, dimtxt() asks for code 140 and yields 2.5 until setDimVar()
 * stores another value.
 */
#pragma once

#include "host/base/TypedValue.h"
#include "host/database/SymbolTableRecord.h"

#include <map>

namespace cad {

// A dimension style: its variables keyed by their drawing-file group codes
// (40 DIMSCALE, 41 DIMASZ, 140 DIMTXT, 340 DIMTXSTY ...). Unset variables
// read as the metric defaults.
class CAD_API DimStyleTableRecord : public SymbolTableRecord {
    CAD_RX_DECLARE_MEMBERS(DimStyleTableRecord)
public:
    // Returns the default for an unset code, so the result does not tell whether the variable is
    // set; look in dimVars() for that.
    TypedValue dimVar(int code) const;
    Status setDimVar(const TypedValue& value);
    // Every variable set on this style.
    const std::map<int, TypedValue>& dimVars() const { return vars_; }
    // Static, so defaults can be had without a record.
    static TypedValue defaultDimVar(int code);

    double dimReal(int code) const { return dimVar(code).asReal(); }
    int dimInt(int code) const { return static_cast<int>(dimVar(code).asInt()); }
    ObjectId dimId(int code) const { return dimVar(code).asId(); }

    double dimscale() const { return dimReal(40); }
    double dimasz() const { return dimReal(41); }
    double dimexo() const { return dimReal(42); }
    double dimdli() const { return dimReal(43); }
    double dimexe() const { return dimReal(44); }
    double dimtxt() const { return dimReal(140); }
    double dimcen() const { return dimReal(141); }
    double dimlfac() const { return dimReal(144); }
    double dimgap() const { return dimReal(147); }
    int dimtih() const { return dimInt(73); }
    int dimtoh() const { return dimInt(74); }
    int dimtad() const { return dimInt(77); }
    int dimzin() const { return dimInt(78); }
    int dimclrd() const { return dimInt(176); }
    int dimclre() const { return dimInt(177); }
    int dimclrt() const { return dimInt(178); }
    int dimdec() const { return dimInt(271); }
    int dimlunit() const { return dimInt(277); }
    ObjectId dimtxsty() const { return dimId(340); }
    ObjectId dimblk() const { return dimId(342); }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

private:
    // Holds set variables only, one value per code, in ascending code order, which is also the
    // order they are filed in.
    std::map<int, TypedValue> vars_;
};

} // namespace cad
