#pragma once

#include "appcommon/projectdb/CSBCL.h"

#include <vector>

class CSqliteDataReader;
class CSqliteDatabase;

// Table SBCL, the equipment materials. Every value goes to SQLite bound.
class CSBCLDbUtil {
public:
    CSBCLDbUtil() = default;
    virtual ~CSBCLDbUtil();

    // False, out untouched, without a row.
    static bool GetSBCLById(int id, CSBCL& out);
    // Clears out; true when there is a material.
    static bool GetAllSBCLs(std::vector<CSBCL>& out);
    // Appends the catalog's own materials; true when out holds any.
    static bool GetSBCLsOfCatalog(int catalogId, std::vector<CSBCL>& out);
    // The new id, 0 when nothing was inserted.
    static int InsertSBCL(const CSBCL& sbcl);
    // Writes the catalog too: a material moves by an update.
    static bool UpdateSBCL(const CSBCL& sbcl);
    static bool HasSBCLsInCatalog(int catalogId);
    // Whether a material other than excludeId (below 1: a new material, so
    // none is left out) has exactly the name and spec.
    static bool ExistsSBCL(int excludeId, const wchar_t* name, const wchar_t* spec);

    // Refused, listing the linked items in a message box, while any design
    // item is linked to the material; true when the row went.
    static bool DeleteSBCL(int sbclId);

    // Appends one material per row the statement gives on the open
    // database (a null text or database gives none), in the rows' order.
    static void ReadSBCLs(const wchar_t* sql, CSqliteDatabase* db, std::vector<CSBCL>& out);
    // The material's columns of the reader's current row; RFormula stays
    // empty.
    static CSBCL ReadSBCL(const CSqliteDataReader& reader);
};
