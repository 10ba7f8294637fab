#pragma once

#include "plan/library/CSbclCatalog.h"

#include "appcommon/projectdb/CCatalogForms.h"

// Table SbclCatalog of the project database: the equipment-material
// category tree of the pickers and the library manager. Whether a category
// holds materials is asked of CSBCLDbUtil::HasSBCLsInCatalog.
class CSBCLCatalogDbUtil : public CCatalogForms<CSbclCatalog, CCatalogTable::sbcl, &CSbclCatalog::SbclCatalogID> {
public:
    CSBCLCatalogDbUtil() = default;
    virtual ~CSBCLCatalogDbUtil();
};
