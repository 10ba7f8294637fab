#pragma once

#include "appcommon/projectdb/CDingE.h"

#include <vector>

class CSqliteDataReader;
class CSqliteDatabase;

// Table DingE, the pricing norms. Every value goes to SQLite bound.
class CDingEDbUtil {
public:
    CDingEDbUtil() = default;
    virtual ~CDingEDbUtil();

    // False, out untouched, without a row.
    static bool GetDingEById(int id, CDingE& out);
    // The new id, 0 when nothing was inserted.
    static int InsertDingE(const CDingE& dingE);
    // Keeps the stored catalog; a norm moves with SetDingECatalog.
    static bool UpdateDingE(const CDingE& dingE);
    static bool SetDingECatalog(int dingEId, int catalogId);
    static void GetAllDingEs(std::vector<CDingE>& out);
    // Only the catalog's own norms; true when there is one.
    static bool GetDingEsOfCatalog(int catalogId, std::vector<CDingE>& out);

    // The bulk replacement of an import: DeleteAllDingEs, then InsertDingEs.
    // Deleting the norms deletes the relations that named them too, so no
    // relation points at a missing norm or, later, at a new one. Each runs
    // in one transaction and keeps nothing when any statement fails: true
    // when the work was kept.
    static bool DeleteAllDingEs();
    // The norms without their ids and catalogs.
    static bool InsertDingEs(const std::vector<CDingE>& dingEs);
    // Both in one transaction: the norms are the given ones, or stay as
    // they were when any statement fails.
    static bool ReplaceAllDingEs(const std::vector<CDingE>& dingEs);

    // Refused, listing the linked items in a message box, while any design
    // item is linked to the norm; true when the row went.
    static bool DeleteDingE(int dingEId);

    // Clears out, then one norm per row the statement gives on the open
    // database (a null text or database gives none), in the rows' order.
    static void ReadDingEs(const wchar_t* sql, CSqliteDatabase* db, std::vector<CDingE>& out);
    // The norm's columns of the reader's current row; RFormula stays empty.
    static CDingE ReadDingE(const CSqliteDataReader& reader);
};
