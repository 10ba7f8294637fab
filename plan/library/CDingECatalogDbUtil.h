#pragma once

#include "plan/library/CDingECatalog.h"

#include "appcommon/projectdb/CCatalogForms.h"

// Table DingECatalog of the project database: the pricing-norm category
// tree of the pickers and the library manager.
class CDingECatalogDbUtil
    : public CCatalogForms<CDingECatalog, CCatalogTable::dingE, &CDingECatalog::DingECatalogID> {
public:
    CDingECatalogDbUtil() = default;
    virtual ~CDingECatalogDbUtil();

    // True when a pricing norm refers to the category itself (not to one
    // below it).
    static bool HasItems(int nCatalogId) { return Table().HasItems(nCatalogId); }
};
