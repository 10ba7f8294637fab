/*
 * Moves header variables between a name-to-groups map and the database's fields. apply offers each
 * known name to applyHostVariable and keeps whatever is unknown or refused, with its groups, among
 * the database's other variables. Current layer, linetype and styles arrive as names and are
 * looked up at once, so their tables and the multiline style dictionary must be filled before
 * apply runs. write goes the other way in a fixed order, turning ids back into names, then adds
 * the kept variables the host does not know.
 */
#include "host/dxf/DxfHeaderVariables.h"

#include "host/database/Database.h"
#include "host/database/Dictionary.h"
#include "host/database/SymbolTable.h"
#include "host/database/SymbolTableRecord.h"
#include "host/filer/DxfFiler.h"

#include <algorithm>
#include <iterator>

namespace cad {

namespace {

// Names that write puts out itself must all stand here: the list keeps a second copy from being
// written out of the other variables. A name missing here would also never reach
// applyHostVariable.
const wchar_t* const kHostVariables[] = {
    L"$ACADVER", L"$DWGCODEPAGE", L"$HANDSEED", L"$INSBASE", L"$EXTMIN", L"$EXTMAX", L"$LIMMIN", L"$LIMMAX",
    L"$LTSCALE", L"$TEXTSIZE", L"$TILEMODE", L"$CLAYER", L"$CELTYPE", L"$CECOLOR", L"$CELTSCALE", L"$CELWEIGHT",
    L"$TEXTSTYLE", L"$DIMSTYLE", L"$CMLSTYLE", L"$PDMODE", L"$PDSIZE", L"$INSUNITS", L"$MEASUREMENT", L"$LUNITS",
    L"$LUPREC", L"$PROXYGRAPHICS",
};

// A missing table gives a null id, the same type of answer as a lookup, and the database's setter
// then decides by its status.
ObjectId recordNamed(ObjectId tableId, const std::wstring& name)
{
    auto* table = SymbolTable::cast(tableId.object());
    return table ? table->getAt(name) : ObjectId();
}

// Empty when the id leads to no table record, which write takes as the sign to use a default name.
std::wstring nameOf(ObjectId id)
{
    auto* record = SymbolTableRecord::cast(id.object());
    return record ? record->getName() : std::wstring();
}

// Sets a variable the host understands; false when the name is not one of
// them or the value is refused.
bool applyHostVariable(Database& db, const std::wstring& name, const ResBuf& groups)
{
    // A variable without groups is refused and so kept with its empty list; otherwise only the
    // first group is looked at below.
    if (groups.empty())
        return false;
    const TypedValue& v = groups[0];
    const std::wstring& text = v.asText();
    const auto ok = [](Status s) { return s == Status::ok; };
    if (name == L"$DWGCODEPAGE") {
        db.setCodePage(text);
        return true;
    }
    if (name == L"$HANDSEED") {
        // Only a handle group (5) holds a seed; the scan has refused one too
        // large to save, and a seed under another code was never checked.
        if (v.code() == 5)
            db.setHandseed(Handle(text));
        // The seed counts as handled even when its code was wrong and it was ignored, so it is not
        // kept among the other variables.
        return true;
    }
    if (name == L"$CLAYER")
        return ok(db.setClayer(recordNamed(db.layerTableId(), text)));
    if (name == L"$CELTYPE")
        return ok(db.setCeltype(recordNamed(db.linetypeTableId(), text)));
    if (name == L"$TEXTSTYLE")
        return ok(db.setTextstyle(recordNamed(db.textStyleTableId(), text)));
    if (name == L"$DIMSTYLE")
        return ok(db.setDimstyle(recordNamed(db.dimStyleTableId(), text)));
    if (name == L"$CMLSTYLE") {
        // Multiline styles are entries of a dictionary, not records of a symbol table, so
        // recordNamed cannot find them.
        auto* styles = Dictionary::cast(db.mlineStyleDictionaryId().object());
        return styles && ok(db.setCmlstyle(styles->getAt(text)));
    }
    // The variables left are numbers and points, so text, bytes and ids are turned away before any
    // numeric conversion.
    if (!v.isPoint() && (v.isText() || v.isBinary() || v.isId()))
        return false;
    // These are written in 16-bit groups; a value of a wider group may not fit.
    static const wchar_t* const kWholeNumbers[] = {L"$CECOLOR", L"$CELWEIGHT", L"$TILEMODE", L"$PDMODE",
                                                   L"$INSUNITS", L"$MEASUREMENT", L"$LUNITS", L"$LUPREC",
                                                   L"$PROXYGRAPHICS"};
    // The group's type decides, not its value: $PDMODE in a 32-bit group is refused even when it
    // holds 3.
    if (std::find(std::begin(kWholeNumbers), std::end(kWholeNumbers), name) != std::end(kWholeNumbers) &&
        v.type() != DxfValueType::int16)
        return false;
    if (name == L"$CECOLOR")
        return ok(db.setCecolor(Color::fromIndex(v.asInt32())));
    if (name == L"$CELWEIGHT")
        return ok(db.setCelweight(static_cast<LineWeight>(v.asInt32())));
    if (name == L"$CELTSCALE")
        return ok(db.setCeltscale(v.asReal()));
    if (name == L"$LTSCALE")
        return ok(db.setLtscale(v.asReal()));
    if (name == L"$TEXTSIZE")
        return ok(db.setTextsize(v.asReal()));
    if (name == L"$PDSIZE")
        return ok(db.setPdsize(v.asReal()));
    // Any value but 0 switches it on, so a 2 read here is written back as 1.
    if (name == L"$TILEMODE")
        return ok(db.setTilemode(v.asInt() != 0));
    if (name == L"$PDMODE")
        return ok(db.setPdmode(v.asInt32()));
    if (name == L"$INSUNITS")
        return ok(db.setInsunits(v.asInt32()));
    if (name == L"$MEASUREMENT")
        return ok(db.setMeasurement(v.asInt32()));
    if (name == L"$LUNITS")
        return ok(db.setLunits(v.asInt32()));
    if (name == L"$LUPREC")
        return ok(db.setLuprec(v.asInt32()));
    if (name == L"$PROXYGRAPHICS")
        return ok(db.setProxygraphics(v.asInt32()));
    if (!v.isPoint())
        return false;
    if (name == L"$INSBASE")
        return ok(db.setInsbase(v.asPoint()));
    if (name == L"$EXTMIN")
        return ok(db.setExtmin(v.asPoint()));
    if (name == L"$EXTMAX")
        return ok(db.setExtmax(v.asPoint()));
    // The limits lie in the plane: a point (12, 9, 5) is stored as (12, 9).
    if (name == L"$LIMMIN")
        return ok(db.setLimmin(v.asPoint().convert2d()));
    if (name == L"$LIMMAX")
        return ok(db.setLimmax(v.asPoint().convert2d()));
    return false;
}

void variable(DxfFiler& out, const wchar_t* name, const TypedValue& value)
{
    out.writeString(9, name);
    out.writeItem(value);
}

} // namespace

bool DxfHeaderVariables::isHostVariable(const std::wstring& name)
{
    return std::find(std::begin(kHostVariables), std::end(kHostVariables), name) != std::end(kHostVariables);
}

void DxfHeaderVariables::apply(Database& db, const std::map<std::wstring, ResBuf>& vars)
{
    for (const auto& [name, groups] : vars) {
        // The version read is neither applied nor kept, as write states its own.
        if (name == L"$ACADVER")
            continue;
        // Setters report refusal by status, so an unknown layer in $CLAYER leaves its groups here
        // just as an unknown variable does.
        if (!isHostVariable(name) || !applyHostVariable(db, name, groups))
            db.setOtherHeaderVar(name, groups);
    }
}

void DxfHeaderVariables::write(const Database& db, DxfFiler& out)
{
    variable(out, L"$ACADVER", TypedValue(1, std::wstring(kWrittenVersion.begin(), kWrittenVersion.end())));
    variable(out, L"$DWGCODEPAGE", TypedValue(3, std::wstring(kWrittenCodePage.begin(), kWrittenCodePage.end())));
    variable(out, L"$INSBASE", TypedValue(10, db.insbase()));
    variable(out, L"$EXTMIN", TypedValue(10, db.extmin()));
    variable(out, L"$EXTMAX", TypedValue(10, db.extmax()));
    variable(out, L"$LIMMIN", TypedValue(10, db.limmin()));
    variable(out, L"$LIMMAX", TypedValue(10, db.limmax()));
    variable(out, L"$LTSCALE", TypedValue(40, db.ltscale()));
    variable(out, L"$TEXTSIZE", TypedValue(40, db.textsize()));
    variable(out, L"$TILEMODE", TypedValue(70, db.tilemode() ? 1 : 0));
    // A current layer that no longer resolves to a name is written as 0; linetype and styles below
    // have defaults of the same kind.
    variable(out, L"$CLAYER", TypedValue(8, nameOf(db.clayer()).empty() ? std::wstring(L"0") : nameOf(db.clayer())));
    variable(out, L"$CELTYPE", TypedValue(6, nameOf(db.celtype()).empty() ? std::wstring(L"ByLayer") : nameOf(db.celtype())));
    variable(out, L"$CECOLOR", TypedValue(62, db.cecolor().colorIndex()));
    variable(out, L"$CELTSCALE", TypedValue(40, db.celtscale()));
    variable(out, L"$CELWEIGHT", TypedValue(370, static_cast<int>(db.celweight())));
    variable(out, L"$TEXTSTYLE", TypedValue(7, nameOf(db.textstyle()).empty() ? std::wstring(L"Standard") : nameOf(db.textstyle())));
    variable(out, L"$DIMSTYLE", TypedValue(2, nameOf(db.dimstyle()).empty() ? std::wstring(L"Standard") : nameOf(db.dimstyle())));
    std::wstring mlineStyle;
    if (auto* styles = Dictionary::cast(db.mlineStyleDictionaryId().object()))
        styles->nameAt(db.cmlstyle(), mlineStyle);
    variable(out, L"$CMLSTYLE", TypedValue(2, mlineStyle.empty() ? std::wstring(L"Standard") : mlineStyle));
    variable(out, L"$PDMODE", TypedValue(70, db.pdmode()));
    variable(out, L"$PDSIZE", TypedValue(40, db.pdsize()));
    variable(out, L"$INSUNITS", TypedValue(70, db.insunits()));
    variable(out, L"$MEASUREMENT", TypedValue(70, db.measurement()));
    variable(out, L"$LUNITS", TypedValue(70, db.lunits()));
    variable(out, L"$LUPREC", TypedValue(70, db.luprec()));
    variable(out, L"$PROXYGRAPHICS", TypedValue(70, db.proxygraphics()));
    for (const auto& [name, groups] : db.otherHeaderVars()) {
        // A refused value of a known variable is kept under its name too; writing it would put the
        // name in the header twice, beside the database's own value.
        if (isHostVariable(name))
            continue;
        out.writeString(9, name);
        for (const TypedValue& g : groups)
            out.writeItem(g);
    }
    // The seed is read at this moment, so handles the file needs must be given out before the
    // call. It goes out as text through writeItem, not writeHandle, so DxfGroupWriter does not
    // count it as the handle of a record.
    variable(out, L"$HANDSEED", TypedValue(5, db.handseed().toString()));
}

} // namespace cad
