/*
 * Fills the three plain fields of a layer configuration entry, at construction or all at once
 * later through Set, without checking their values.
 */
#include "appcommon/CLayerInfo.h"

CLayerInfo::CLayerInfo(const std::wstring& entityType, const std::wstring& layerName, std::int32_t colorIndex)
    : m_strEntityType(entityType), m_strLayerName(layerName), m_nColorIndex(colorIndex)
{
}

CLayerInfo::~CLayerInfo() = default;

void CLayerInfo::Set(const std::wstring& entityType, const std::wstring& layerName, std::int32_t colorIndex)
{
    m_strEntityType = entityType;
    m_strLayerName = layerName;
    m_nColorIndex = colorIndex;
}
