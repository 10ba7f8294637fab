#pragma once

#include "plan/library/CCatalogTreeProcedure.h"
#include "appcommon/projectdb/CDeviceCatalog.h"

// The device tree's category maintenance: categories only below a
// category, edited with their layer and sub-system in dialog 278.
class CDeviceCatalogProcedure : public CCatalogTreeProcedure {
public:
    CDeviceCatalogProcedure();
    ~CDeviceCatalogProcedure() override;

protected:
    bool RunDialog(bool bAdd, const CCatalogNode& parent, CCatalogNode& node) override;
    int Insert(const CCatalogNode& node) override;
    bool Update(const CCatalogNode& node) override;
    bool RootTakesChildren() const override { return false; }

private:
    // The category as the dialog left it, written by Insert and Update.
    CDeviceCatalog m_edited;
};
