#pragma once

#include "main/tables/COutputColumn.h"
#include "main/tables/ItemSortMode.h"

#include "host/base/ObjectId.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <map>
#include <string>
#include <vector>

class CDeviceLegendItem;
class CMaterialItem;
class OstrelDwgTable;

namespace cad {
class DbObject;
class Entity;
}

// Statistics tables in model space: a list of rows made into a table entity
// with its title, and the XData that ties a table to its title entities,
// to the tables it was merged from and to the way its rows were regrouped.
// Sizes in the settings file are paper sizes; the drawers scale them by the
// drawing's label scale.
class CDrawTableUtil {
public:
    CDrawTableUtil() = default;
    virtual ~CDrawTableUtil();

    static constexpr const wchar_t* kTitleHandlesApp = L"TitleHandles";
    static constexpr const wchar_t* kSubTableHandlesApp = L"SubTableHandls";
    static constexpr const wchar_t* kMergeSortModeApp = L"MergeTableSortModeApp";

    // Drawing ---------------------------------------------------------------
    // A plain quantity table on the layer, titled above its top edge; the
    // null id and nothing drawn without rows. Empty widths: the
    // ColumnWidth keys, set where above 1e-4; given widths are all set.
    static cad::ObjectId DrawQuantityTable(const cad::Point3d& ptInsert, const std::wstring& strName,
                                           const std::wstring& strTitle, const std::vector<CMaterialItem>& rows,
                                           const std::wstring& strLayer, const COutputColumnMap& outputColumns,
                                           std::vector<double> columnWidths);
    // A quantity table that keeps its statistics region, on the table layer,
    // its title grouped; without rows a header-only table. Columns without
    // an output column get width 0. Row heights with two elements and column
    // widths with one per column restore a previous table's sizes.
    static cad::ObjectId DrawQuantityRegionTable(const cad::Point3d& ptInsert, const std::vector<CMaterialItem>& rows,
                                                 const std::vector<cad::Point2d>& vertices,
                                                 const std::vector<double>& bulges, const std::wstring& strName,
                                                 const std::wstring& strTitle, bool bShowRegion,
                                                 const std::vector<double>& rowHeights,
                                                 const std::vector<double>& columnWidths,
                                                 const COutputColumnMap& outputColumns);

    // A device legend table with its region: one row per item showing its
    // block, on the table layer, its title grouped; without items a
    // header-only table. Sizes of a previous table as for the quantity table.
    static cad::ObjectId DrawLegendTable(const cad::Point3d& ptInsert, const std::vector<CDeviceLegendItem>& items,
                                         const std::vector<cad::Point2d>& vertices, const std::vector<double>& bulges,
                                         const std::wstring& strName, const std::wstring& strTitle, bool bShowRegion,
                                         const std::vector<double>& rowHeights,
                                         const std::vector<double>& columnWidths);
    // The equipment-material list or the pricing-norm list (whose rows keep
    // the norm number as their legend) with its region; amounts with two
    // decimals, trailing zeros dropped.
    enum class ListKind { equipmentMaterial = 1, pricingNorm = 2 };
    static cad::ObjectId DrawDingESbclTable(const cad::Point3d& ptInsert, const std::vector<CMaterialItem>& rows,
                                            const std::vector<cad::Point2d>& vertices,
                                            const std::vector<double>& bulges, const std::wstring& strName,
                                            const std::wstring& strTitle, bool bShowRegion,
                                            const std::vector<double>& rowHeights,
                                            const std::vector<double>& columnWidths, ListKind kind);

    // The output columns of a drawn table: every column wider than 1e-4,
    // named by its header, aligned as its first body cell.
    static void GetOutputColumns(const OstrelDwgTable* pTable, COutputColumnMap& outputColumns);
    static void GetColumnWidths(const OstrelDwgTable* pTable, std::vector<double>& widths);

    // Shared steps of the quantity drawers.
    static void SetQuantityHeader(OstrelDwgTable* pTable, int nRows, double dTitleHeight, double dContentHeight,
                                  double dWidthFactor, const cad::ObjectId& styleId, int nColorIndex,
                                  double dHeaderRowHeight, const COutputColumnMap& outputColumns);
    static void FillQuantityRows(OstrelDwgTable* pTable, const std::vector<CMaterialItem>& rows,
                                 const COutputColumnMap& outputColumns, double dContentRowHeight);
    // The quantity as the column prints it: its pattern's decimals (2
    // without an output column), trailing zeros dropped.
    static std::wstring FormatQuantity(double dQuantity, const COutputColumnMap& outputColumns, int nColumn);

    // XData -----------------------------------------------------------------
    // Replaces the application's record with the count and the strings.
    static void SetStringListXData(cad::DbObject* pObj, const wchar_t* szAppName,
                                   const std::vector<std::wstring>& strings);
    // Appends the record's strings; missing or non-text items read empty up
    // to the count. False without a record.
    static bool GetStringListXData(const cad::DbObject* pObj, const wchar_t* szAppName,
                                   std::vector<std::wstring>& strings);
    static void SetTitleHandles(cad::DbObject* pObj, const std::vector<std::wstring>& handles);
    static void SetTitleHandles(const cad::ObjectId& id, const std::vector<std::wstring>& handles);
    static bool GetTitleHandles(const cad::DbObject* pObj, std::vector<std::wstring>& handles);
    static bool GetTitleHandles(const cad::ObjectId& id, std::vector<std::wstring>& handles);
    static void SetSubTableHandles(cad::DbObject* pObj, const std::vector<std::wstring>& handles);
    static void SetSubTableHandles(const cad::ObjectId& id, const std::vector<std::wstring>& handles);
    static bool GetSubTableHandles(const cad::DbObject* pObj, std::vector<std::wstring>& handles);
    static bool GetSubTableHandles(const cad::ObjectId& id, std::vector<std::wstring>& handles);
    // Erases the title entities that still exist; the record stays.
    static void EraseTitle(const cad::DbObject* pTable);
    static void EraseTitle(const cad::ObjectId& tableId);
    static void SetMergeTableSortMode(cad::Entity* pEnt, ItemSortMode mode);
    static void SetMergeTableSortMode(const cad::ObjectId& id, ItemSortMode mode);
    static bool GetMergeTableSortMode(const cad::Entity* pEnt, ItemSortMode& mode);
    static bool GetMergeTableSortMode(const cad::ObjectId& id, ItemSortMode& mode);
    // Model-space entities whose record of the application starts with a
    // handle, by that handle.
    static void GetEntitiesByXDataHandle(const wchar_t* szAppName,
                                         std::map<cad::Handle, cad::ObjectIdArray>& entities);
};
