#pragma once

#include "userblock/CUserBlockCatalog.h"

#include <string>
#include <vector>

namespace cad {
class TreeView;
}

// The catalogue operations of the user block database. Each opens the file
// on the module's path, runs its statements with bound values and closes
// it; none shows a message. A missing or damaged file gives the empty
// results (false, 0, empty text, no rows).
class CUserBlockCatalogDbUtil {
public:
    CUserBlockCatalogDbUtil() = default;
    virtual ~CUserBlockCatalogDbUtil();

    // The most children one catalogue holds: a level has three digits.
    static constexpr int kMaxChildren = 999;

    static bool GetCatalogById(int id, CUserBlockCatalog& catalog);
    static bool GetCatalogByNumber(const std::wstring& number, CUserBlockCatalog& catalog);
    // Other catalogues under the same parent as the number with this name.
    static int GetSameNameCount(const std::wstring& number, const std::wstring& name);
    // The greatest three-digit sequence below the parent Number (empty: the
    // top level); 0 without children.
    static int GetMaxChildNumber(const std::wstring& parentNumber);
    // The Number of the catalogue; empty when there is none.
    static std::wstring GetCatalogNumber(int id);
    // The Number of a new child of the catalogue parentId (the top level when
    // parentId is not above 0): the parent's Number and the greatest child's
    // sequence plus one. False when the parent already holds child 999.
    static bool NextChildNumber(int parentId, std::wstring& number);
    static bool DeleteCatalog(int id);
    static void ReadCatalogs(std::vector<CUserBlockCatalog>& catalogs);
    // The root "所有分类" (data 0) and every catalogue below its parent, in
    // Number order; a catalogue whose parent row is missing goes below the
    // root. Only the root is expanded.
    static void FillCatalogTree(cad::TreeView& tree);
};
