// CSystemDrawingUtil: cable labels and cable dimensions of device links.
#include "main/sysdwg/CSystemDrawingUtil.h"

#include "appcommon/CDimensionItem.h"
#include "appcommon/CStringUtility.h"
#include "appcommon/projectdb/CCableDbUtil.h"
#include "appcommon/projectdb/CDeviceLink.h"
#include "appcommon/projectdb/CLinkCable.h"

#include "common/drawing/CDrawingPen.h"
#include "common/drawing/PostDrawn.h"
#include "entities/device/OstrelWcDimension.h"

#include "host/geometry/Tol.h"
#include "host/platform/Format.h"

#include <algorithm>
#include <map>

namespace {

// The cables of equal model (exact text) as one: the first cable of the model
// with the counts added, in the order the models first occur.
std::vector<CLinkCable> CablesMergedBySpec(const std::vector<CLinkCable>& cables)
{
    // Each distinct spec keeps the slot it first got, because entries are only appended and never
    // moved. That is what lets the map below hold plain indexes.
    std::vector<CLinkCable> merged;
    // Maps a spec to its index in merged. An index stays valid when push_back reallocates the
    // vector, which a pointer or reference into it would not.
    std::map<std::wstring, std::size_t> placeOfSpec;
    for (const CLinkCable& cable : cables) {
        // The size is read before anything is pushed, so it is the index the new cable will get.
        // For a known spec emplace changes nothing and returns the existing entry. Cables A×2,
        // B×1, A×3 give A at index 0 and B at index 1; the third cable then finds A and raises its
        // count to 5, leaving A×5, B×1.
        const auto [it, added] = placeOfSpec.emplace(cable.spec, merged.size());
        if (added)
            merged.push_back(cable);
        else
            merged[it->second].count += cable.count;
    }
    return merged;
}

// Turns one cable into one dimension item. Length and count stay separate fields, so three cables
// of 20 m give m_dLength 20 and m_nCount 3, not 60.
CDimensionItem CableDimensionItem(const CLinkCable& cable, const std::wstring& strSubSystemName, double dLength)
{
    CDimensionItem item;
    item.m_strText = cable.type;
    // The lookup writes straight into the item. When it reports failure the field is overwritten
    // with the cable type, so the material name never depends on what a failed lookup left there.
    if (!CCableDbUtil::GetCachedMaterialName(cable.type, cable.spec, item.m_strMaterialName))
        item.m_strMaterialName = cable.type;
    item.m_strSpec = cable.spec;
    // The length is passed on unconverted, so callers have to supply dLength in metres.
    // GetCableLabelLines prints the same unit behind its lengths.
    item.m_strUnit = L"m";
    item.m_dLength = dLength;
    item.m_nCount = cable.count;
    item.m_strKind = L"线缆";
    item.m_strSubSystemName = strSubSystemName;
    return item;
}

// A cable label with both points on pt, its items in two lists.
OstrelWcDimension* NewCableLabelAt(const cad::Point3d& pt, double dTextHeight, double dWidthFactor,
                                   const cad::ObjectId& textStyleId, const std::vector<CDimensionItem>& first,
                                   const std::vector<CDimensionItem>& second, std::uint16_t nColor,
                                   OstrelWcDimension::TextAlignment alignment = OstrelWcDimension::kMiddle)
{
    // The label belongs to no drawing yet. Each caller finishes setting it up and then has to hand
    // it to a pen.
    auto* pDim =
        new OstrelWcDimension(pt, pt, 0.0, dTextHeight, dWidthFactor, alignment, textStyleId, false, first, second);
    pDim->setColorIndex(nColor);
    return pDim;
}

// A cable label in the middle of A and B, its items split in two lists
// (AddCableDimension).
OstrelWcDimension* NewCableDimension(const std::vector<CDimensionItem>& items, const std::wstring& strSubSystemName,
                                     const cad::Point3d& ptA, const cad::Point3d& ptB, double dTextHeight,
                                     double dWidthFactor, const cad::ObjectId& textStyleId, std::uint16_t nColor,
                                     bool bFirstTakesMore)
{
    // Integer division rounds down, so the odd item is left for one side. With 5 items half is 2:
    // the first list gets 3 and the second 2 if bFirstTakesMore is set, otherwise 2 and 3. An even
    // number splits equally whatever the flag says, and a single item goes wholly to the first or
    // the second list.
    const std::size_t half = items.size() / 2;
    const std::size_t firstCount = bFirstTakesMore ? items.size() - half : half;
    // Both ranges meet at firstCount, so every item lands in exactly one list and keeps its order.
    // An empty input gives two empty lists.
    const std::vector<CDimensionItem> first(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(firstCount));
    const std::vector<CDimensionItem> second(items.begin() + static_cast<std::ptrdiff_t>(firstCount), items.end());
    // Half the vector from A to B is added to A, because two points cannot be added directly. A at
    // x = 10 and B at x = 30 give x = 20.
    const cad::Point3d middle = ptA + (ptB - ptA) / 2.0;
    OstrelWcDimension* pDim =
        NewCableLabelAt(middle, dTextHeight, dWidthFactor, textStyleId, first, second, nColor);
    // The label carries the subsystem name itself, besides the name stored in each item.
    pDim->SetSubSystemName(strSubSystemName.c_str());
    return pDim;
}

} // namespace

// Appends one line per model to lines without clearing it, so a caller can collect several links
// in one list. It does its own merging by spec and, unlike CablesMergedBySpec, puts the lines in
// the order of the specs.
void CSystemDrawingUtil::GetCableLabelLines(double dLength, const std::vector<CLinkCable>& cables,
                                            std::vector<std::wstring>& lines)
{
    std::map<std::wstring, int> countOfSpec; // ordinal order of the models
    // operator[] starts a new spec at 0, so the first cable of a model needs no separate case.
    for (const CLinkCable& cable : cables)
        countOfSpec[cable.spec] += cable.count;
    // The length is rounded to whole metres and is the length of one cable, not of all together.
    // Counts 2 and 1 of a spec A with dLength 12.6 give "3*A-13m".
    for (const auto& [spec, count] : countOfSpec)
        lines.push_back(cad::format(L"%d*%s-%.0fm", count, spec.c_str(), dLength));
}

std::wstring CSystemDrawingUtil::GetCableLabelText(double dLength, const std::vector<CLinkCable>& cables)
{
    std::vector<std::wstring> lines;
    GetCableLabelLines(dLength, cables, lines);
    // The doubled backslash puts the two characters \P between the lines, the paragraph break of
    // multiline CAD text. A plain newline character is not that code.
    return CStringUtility::JoinText(lines, L"\\P");
}

// Makes one item per cable in the given order, without merging, so two cables of the same spec
// give two items. The merging variants reduce the list first and then come through here.
std::vector<CDimensionItem> CSystemDrawingUtil::GetCableDimensionItems(const std::vector<CLinkCable>& cables,
                                                                       const std::wstring& strSubSystemName,
                                                                       double dLength)
{
    std::vector<CDimensionItem> items;
    for (const CLinkCable& cable : cables)
        items.push_back(CableDimensionItem(cable, strSubSystemName, dLength));
    return items;
}

std::vector<CDimensionItem> CSystemDrawingUtil::GetLinkDimensionItems(const CDeviceLink& link,
                                                                      const std::wstring& strSubSystemName,
                                                                      double dLength)
{
    return GetCableDimensionItems(link.GetCables(), strSubSystemName, dLength);
}

// Replaces the content of items instead of appending to it. For a spec that occurs several times,
// everything but the count comes from its first cable, including the type that the item text is
// taken from.
void CSystemDrawingUtil::GetMergedCableDimensionItems(const std::wstring& strSubSystemName, double dLength,
                                                      const std::vector<CLinkCable>& cables,
                                                      std::vector<CDimensionItem>& items)
{
    items = GetCableDimensionItems(CablesMergedBySpec(cables), strSubSystemName, dLength);
}

// Puts all items into the first list and leaves the second empty, so nothing is split here.
// nAlignment is cast without a range check and has to be a value of
// OstrelWcDimension::TextAlignment.
OstrelWcDimension* CSystemDrawingUtil::AddLabelAtPoint(CDrawingPen& pen, const cad::Point3d& pt,
                                                       const std::vector<CDimensionItem>& items, int nAlignment,
                                                       const std::wstring& strSubSystemName, double dTextHeight,
                                                       double dWidthFactor, const cad::ObjectId& textStyleId,
                                                       const std::wstring& strLayer)
{
    OstrelWcDimension* pDim = NewCableLabelAt(pt, dTextHeight, dWidthFactor, textStyleId, items, {}, 256,
                                              static_cast<OstrelWcDimension::TextAlignment>(nAlignment));
    pDim->SetSubSystemName(strSubSystemName.c_str());
    pen.Add(pDim, strLayer);
    return pDim;
}

std::vector<CDimensionItem> CSystemDrawingUtil::GetSortedMergedCableDimensionItems(
    const std::wstring& strSubSystemName, double dLength, const std::vector<CLinkCable>& cables)
{
    // Merging comes before sorting so that the cable kept for each spec is the first one in the
    // input order. Sorting first could change which cable that is, since std::sort does not
    // preserve the order of equal elements.
    std::vector<CLinkCable> merged = CablesMergedBySpec(cables);
    // After the merge no two specs are equal, so the comparison has no ties and the result is
    // fully determined. The order is by character code: "A10" comes before "A2".
    std::sort(merged.begin(), merged.end(),
              [](const CLinkCable& a, const CLinkCable& b) { return a.spec < b.spec; });
    return GetCableDimensionItems(merged, strSubSystemName, dLength);
}


// The drawing step shared by the other cable dimension methods. It builds the complete label, adds
// it to the pen on the layer and returns it, so that a caller can go on working with it.
OstrelWcDimension* CSystemDrawingUtil::AddCableDimension(CDrawingPen& pen, const std::vector<CDimensionItem>& items,
                                                         const std::wstring& strSubSystemName, const cad::Point3d& ptA,
                                                         const cad::Point3d& ptB, double dTextHeight,
                                                         double dWidthFactor, const cad::ObjectId& textStyleId,
                                                         const std::wstring& strLayer, std::uint16_t nColor,
                                                         bool bFirstTakesMore)
{
    OstrelWcDimension* pDim = NewCableDimension(items, strSubSystemName, ptA, ptB, dTextHeight, dWidthFactor,
                                                textStyleId, nColor, bFirstTakesMore);
    pen.Add(pDim, strLayer);
    return pDim;
}

cad::ObjectId CSystemDrawingUtil::AddCableDimension(const std::vector<CDimensionItem>& items,
                                                    const std::wstring& strSubSystemName, const cad::Point3d& ptA,
                                                    const cad::Point3d& ptB, double dTextHeight, double dWidthFactor,
                                                    const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                                    std::uint16_t nColor, bool bFirstTakesMore)
{
    // PostDrawn supplies the pen and gives back the object id for the label the lambda returns.
    // The lambda captures the parameters by reference, so it may only run during this call.
    return PostDrawn([&](CDrawingPen& pen) {
        return AddCableDimension(pen, items, strSubSystemName, ptA, ptB, dTextHeight, dWidthFactor, textStyleId,
                                 strLayer, nColor, bFirstTakesMore);
    });
}

cad::ObjectId CSystemDrawingUtil::AddSingleItemDimension(const CDimensionItem& item,
                                                         const std::wstring& strSubSystemName,
                                                         const cad::Point3d& ptA, const cad::Point3d& ptB,
                                                         double dTextHeight, double dWidthFactor,
                                                         const cad::ObjectId& textStyleId,
                                                         const std::wstring& strLayer, std::uint16_t nColor,
                                                         bool bFirstTakesMore)
{
    // The braces make a list of one item. The split then gives half = 0, so bFirstTakesMore alone
    // decides which list holds the item while the other stays empty.
    return AddCableDimension({item}, strSubSystemName, ptA, ptB, dTextHeight, dWidthFactor, textStyleId, strLayer,
                             nColor, bFirstTakesMore);
}

cad::ObjectId CSystemDrawingUtil::AddLinkCableDimension(const CDeviceLink& link, double dLength,
                                                        const std::wstring& strSubSystemName,
                                                        const cad::Point3d& ptA, const cad::Point3d& ptB,
                                                        double dTextHeight, double dWidthFactor,
                                                        const cad::ObjectId& textStyleId,
                                                        const std::wstring& strLayer, std::uint16_t nColor,
                                                        bool bFirstTakesMore)
{
    // The cables of the link are not merged here, so every cable entry counts as an item of its
    // own when the list is split.
    return AddCableDimension(GetLinkDimensionItems(link, strSubSystemName, dLength), strSubSystemName, ptA, ptB,
                             dTextHeight, dWidthFactor, textStyleId, strLayer, nColor, bFirstTakesMore);
}

// The variant for a caller that already has a pen, so that several labels can go through the same
// one. The label pointer is not passed on.
void CSystemDrawingUtil::AddLinkCableDimension(CDrawingPen& pen, const CDeviceLink& link, double dLength,
                                               const std::wstring& strSubSystemName, const cad::Point3d& ptA,
                                               const cad::Point3d& ptB, double dTextHeight, double dWidthFactor,
                                               const cad::ObjectId& textStyleId, const std::wstring& strLayer,
                                               std::uint16_t nColor, bool bFirstTakesMore)
{
    AddCableDimension(pen, GetLinkDimensionItems(link, strSubSystemName, dLength), strSubSystemName, ptA, ptB,
                      dTextHeight, dWidthFactor, textStyleId, strLayer, nColor, bFirstTakesMore);
}

cad::ObjectId CSystemDrawingUtil::AddDimensionAtPoint(const cad::Point3d& pt, const std::vector<CDimensionItem>& items,
                                                      bool bHorizontal, double dTextHeight, double dWidthFactor,
                                                      const cad::ObjectId& textStyleId, std::uint16_t nColor,
                                                      const std::wstring& strLayer)
{
    return PostDrawn([&](CDrawingPen& pen) {
        // All items go into the first list. The alignment is left at the default of
        // NewCableLabelAt.
        OstrelWcDimension* pDim = NewCableLabelAt(pt, dTextHeight, dWidthFactor, textStyleId, items, {}, nColor);
        if (!bHorizontal) {
            // An upright label reads along the lines it stands beside.
            pDim->SetRotation(cad::kPi / 2.0);
            // front() on an empty vector is undefined, hence the check. The method has no
            // subsystem parameter, so the name is taken from the first item.
            if (!items.empty())
                pDim->SetSubSystemName(items.front().m_strSubSystemName.c_str());
        }
        pen.Add(pDim, strLayer);
        return pDim;
    });
}
