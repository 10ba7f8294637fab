/*
 * Runs one drag of a series layout: a sample goes into m_ptDrag, update passes it to the preview
 * entity, and a pick commits the preview. Derived classes sample through SampleDragPoint and start
 * the drag with Run, which holds the preview until the drag ends.
 */
#include "plan/device/CSeriesBlockJig.h"

#include "plan/device/CJigDragUtil.h"
#include "plan/device/CSeriesBlockJigEntity.h"

namespace {

// 3D points accepted, negative answers refused, Enter accepted.
constexpr int kSeriesJigInputControls = 0xC2;

} // namespace

CSeriesBlockJig::CSeriesBlockJig() = default;

CSeriesBlockJig::~CSeriesBlockJig() = default;

cad::Jig::DragStatus CSeriesBlockJig::SampleDragPoint(cad::Point3d& lastSample, const cad::Point3d* pBase)
{
    setUserInputControls(kSeriesJigInputControls);
    const DragStatus status = pBase ? acquirePoint(m_ptDrag, *pBase) : acquirePoint(m_ptDrag);
    return CJigDragUtil::SampleStatus(lastSample, m_ptDrag, status);
}

bool CSeriesBlockJig::update()
{
    if (m_pPreview)
        m_pPreview->SetDragPoint(m_ptDrag);
    return true;
}

cad::Entity* CSeriesBlockJig::entity() const
{
    return m_pPreview.get();
}

bool CSeriesBlockJig::Run(std::unique_ptr<CSeriesBlockJigEntity> preview, cad::Point3d& ptOut)
{
    m_pPreview = std::move(preview);
    // Gives the preview a point before the first sample; preview must not be null.
    m_pPreview->SetDragPoint(m_ptDrag);
    setDispPrompt(L"\n指定下一点: ");
    const bool picked = CJigDragUtil::DragToPick(*this) == DragStatus::normal;
    if (picked) {
        ptOut = m_ptDrag;
        m_pPreview->Commit();
    }
    // Copied before the preview is destroyed, so that GetDeviceIds still answers after the drag.
    m_pPreview->GetDeviceIds(m_createdIds);
    m_pPreview.reset();
    return picked;
}
