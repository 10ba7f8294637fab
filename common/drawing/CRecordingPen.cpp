#include "common/drawing/CRecordingPen.h"

#include "host/database/Entity.h"

CRecordingPen::CRecordingPen() = default;
CRecordingPen::~CRecordingPen() = default;

void CRecordingPen::Add(cad::Entity* pEntity, const std::wstring& strLayer)
{
    if (pEntity)
        m_strokes.push_back({std::unique_ptr<cad::Entity>(pEntity), strLayer});
}
