#include "common/drawing/CRecordingPen.h"

#include "host/database/Entity.h"
#include "host/database/entities/Hatch.h"

CRecordingPen::CRecordingPen() = default;
CRecordingPen::~CRecordingPen() = default;

void CRecordingPen::Add(cad::Entity* pEntity, const std::wstring& strLayer)
{
    if (pEntity)
        m_strokes.push_back({std::unique_ptr<cad::Entity>(pEntity), strLayer});
}

void CRecordingPen::FillLast(const std::wstring& strPattern, const std::wstring& strLayer, int nColorIndex)
{
    if (m_strokes.empty())
        return;
    auto* fill = new cad::Hatch();
    fill->setPattern(cad::HatchPatternType::preDefined, strPattern);
    fill->setColorIndex(nColorIndex);
    Add(fill, strLayer);
}

CDrawingCopy& CRecordingPen::Copy(cad::Database& source, const cad::Matrix3d& xform)
{
    m_copies.push_back({m_strokes.size(), std::make_unique<CDrawingCopy>(source, xform)});
    return *m_copies.back().copy;
}
