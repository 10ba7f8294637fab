#pragma once

#include "host/database/DbObject.h"

namespace cad {

// A named record of a symbol table (layer, linetype, block ...). Names are
// compared without regard to ASCII case.
class CAD_API SymbolTableRecord : public DbObject {
    CAD_RX_DECLARE_MEMBERS(SymbolTableRecord)
public:
    const std::wstring& getName() const { return name_; }
    const std::wstring& name() const { return name_; }
    // Fails with invalidSymbolTableName for an unusable name and with
    // duplicateKey when another record of the table has it.
    Status setName(const std::wstring& name);
    bool isDependent() const { return false; }
    bool isResolved() const { return true; }

    Status dwgOutFields(DwgFiler* filer) const override;
    Status dwgInFields(DwgFiler* filer) override;
    Status dxfOutFields(DxfFiler* filer) const override;
    Status dxfInFields(DxfFiler* filer) override;

    // Standard flags (group 70) the host does not interpret, kept for files.
    int flags() const { return flags_; }
    void setFlags(int flags) { flags_ = flags; }

protected:
    Status subErase(bool erasing) override;
    void invalidateOwnerIndex() const;
    // Drawing-file helpers of the derived records: the record's subclass
    // marker, name (2) and flags (70, the kept bits plus the class's own).
    Status dxfOutNameAndFlags(DxfFiler* filer, const wchar_t* subclass, int ownFlagBits) const;
    // Its reading side for records without flag bits of their own: takes a
    // name (2) or flags (70) item; false for any other item.
    bool dxfInNameOrFlags(const TypedValue& item);
    // Takes a name read from a file as it is (files may hold names the host
    // would refuse to make).
    void setNameFromFile(const std::wstring& name);

private:
    // The table renames a record read from a file whose name another record
    // holds, keeping the file's name as it is, usable or not.
    friend class SymbolTable;

    std::wstring name_;
    int flags_ = 0;
};

// Whether a name can name a symbol-table record: not empty, at most 255
// characters, none of <>/\":;?*|,=` (a leading * is allowed for anonymous
// blocks), no leading or trailing blank.
CAD_API Status validateSymbolName(const std::wstring& name, bool allowLeadingStar = false);
CAD_API bool symbolNamesEqual(const std::wstring& a, const std::wstring& b);
CAD_API std::wstring symbolNameKey(const std::wstring& name);

} // namespace cad
