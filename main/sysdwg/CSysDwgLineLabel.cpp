/*
 * Constructs the settings for texts along a connection line, either from defaults or from the
 * caller's values.
 */
#include "main/sysdwg/CSysDwgLineLabel.h"

#include "common/drawing/CTextStyleUtil.h"

#include "host/database/Database.h"

// The style is looked up once, in the database that is current at construction; the other members
// keep their in-class defaults.
CSysDwgLineLabel::CSysDwgLineLabel() : m_textStyleId(CTextStyleUtil::GetAt(L"宋体", cad::workingDatabase())) {}

// Passes an empty text list to the full constructor.
CSysDwgLineLabel::CSysDwgLineLabel(double dTextHeight, double dWidthFactor, cad::ObjectId textStyleId,
                                   const std::wstring& strLayer, std::uint16_t nColor)
    : CSysDwgLineLabel({}, dTextHeight, dWidthFactor, textStyleId, strLayer, nColor)
{
}

CSysDwgLineLabel::CSysDwgLineLabel(const std::vector<std::wstring>& texts, double dTextHeight, double dWidthFactor,
                                   cad::ObjectId textStyleId, const std::wstring& strLayer, std::uint16_t nColor)
    : m_dTextHeight(dTextHeight),
      m_dWidthFactor(dWidthFactor),
      m_textStyleId(textStyleId),
      m_nColor(nColor),
      m_strLayer(strLayer),
      m_texts(texts)
{
}
