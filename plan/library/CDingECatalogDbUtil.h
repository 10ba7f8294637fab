#pragma once

#include "plan/library/CDingECatalog.h"

#include <vector>

namespace cad {
class TreeView;
}

// Table DingECatalog of the project database: the pricing-norm category
// tree of the pickers.
class CDingECatalogDbUtil {
public:
    CDingECatalogDbUtil() = default;
    virtual ~CDingECatalogDbUtil();

    // Every category in code order (the tree's depth-first order).
    static void GetAllCatalogs(std::vector<CDingECatalog>& catalogs);
    // The root "所有分类" (data 0) with every category below its parent
    // (data: the category id), the root expanded.
    static void FillCatalogTree(cad::TreeView* pTree);
    // The selected node's category id: 0 for none or the root, -1 for a
    // node that stands for no category.
    static int GetSelectedCatalogId(const cad::TreeView* pTree);
};
