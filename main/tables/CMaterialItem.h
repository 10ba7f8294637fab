#pragma once

#include <cstdint>
#include <string>

// One row of a quantity or material list: what is counted, how much, and
// the sub-system and material kind the tables group and order it by. A
// plain value; a new item is empty with quantity and price 0.
class CMaterialItem {
public:
    CMaterialItem() = default;
    virtual ~CMaterialItem();
    CMaterialItem(const CMaterialItem&) = default;
    CMaterialItem& operator=(const CMaterialItem&) = default;

    // The design item kind code of the kind text (设备 1, 线缆 2 ... 0 for
    // any other text).
    int GetItemType() const;

    // The table row an item was read from; 0 for an extracted item.
    std::int32_t m_nSequence = 0;
    // The legend cell's text: a block-cell code for devices, else empty;
    // the pricing-norm list keeps the norm's number here.
    std::wstring m_strLegend;
    std::wstring m_strName;
    std::wstring m_strSpec;
    std::wstring m_strUnit;
    double m_dQuantity = 0.0;
    double m_dPrice = 0.0;
    std::wstring m_strRemark;
    std::wstring m_strSubSystem;
    // "设备", "线缆", "线槽", "防护材料", "连通件", "机柜" or the kind of an
    // attached quantity or a label item.
    std::wstring m_strKind;
    std::int32_t m_nItemId = 0;
    bool m_bFlag = false;
};
