/*
 * Drags a preview of the device's block until a point is picked or the drag is cancelled. DoIt
 * runs one drag after another: a letter key ends the current drag as a keyword, the preview is
 * turned or resized, and a new drag starts. During a drag, sampler reads the cursor and update
 * moves the preview there.
 */
#include "plan/device/CInsertDeviceJig.h"

#include "common/drawing/CBlockUtil.h"
#include "host/database/entities/BlockReference.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/CommandLineOutput.h"
#include "plan/device/CJigDragUtil.h"
#include "plan/shell/PlanGlobals.h"
#include "plan/shell/PlanKeyFilter.h"

#include <numbers>

namespace {

// 3D points accepted, negative answers refused, Enter accepted.
constexpr int kInsertJigInputControls = 0xC2;
constexpr double kEnlargeFactor = 1.2;
// The inverse of 1.2, so D followed by X returns to the starting scale apart from rounding.
constexpr double kShrinkFactor = 0.8333333333333334;

cad::Point3d s_lastInsertSample;

// The letters are caught only while the drag runs: every way out of it
// empties the list and removes the filter.
class DragLetters {
public:
    DragLetters()
    {
        for (const wchar_t* letter : {L"R", L"D", L"X"})
            g_filterLetters.push_back(letter);
        if (!cad::registerFilterWinMsg(FilterLetter))
            cad::printToCommandLine(L"无法注册钩子函数: FilterLetter\n");
    }
    ~DragLetters()
    {
        g_filterLetters.clear();
        cad::removeFilterWinMsg(FilterLetter);
    }
    // A copy would clear the letters and remove the filter a second time when destroyed.
    DragLetters(const DragLetters&) = delete;
    DragLetters& operator=(const DragLetters&) = delete;
};

} // namespace

CInsertDeviceJig::CInsertDeviceJig() = default;

CInsertDeviceJig::~CInsertDeviceJig() = default;

bool CInsertDeviceJig::DoIt(const cad::ObjectId& blockId, cad::Point3d& ptPicked, double& dRotation,
                            double& dScale)
{
    // Declared first so that it covers every drag of the loop and is undone on return.
    const DragLetters letters;
    m_pPreview = std::make_unique<cad::BlockReference>(cad::Point3d::kOrigin, blockId);
    m_pPreview->setRotation(dRotation);
    CBlockUtil::SetScaleFactor(m_pPreview.get(), dScale);
    bool picked = false;
    for (;;) {
        setDispPrompt(L"\n指定插入点[旋转(R)|放大(D)|缩小(X)]:");
        const DragStatus status = CJigDragUtil::DragToPick(*this);
        // The keyword numbers follow the order of the list "R D X" set in sampler; reordering it
        // would swap the actions. From scale 1.0, D twice gives 1.44.
        if (status == DragStatus::keyword1)
            dRotation += std::numbers::pi / 2.0;
        else if (status == DragStatus::keyword2)
            dScale *= kEnlargeFactor;
        else if (status == DragStatus::keyword3)
            dScale *= kShrinkFactor;
        else {
            // Any status other than the three keywords ends the loop, and normal alone counts as a
            // pick.
            picked = status == DragStatus::normal;
            break;
        }
        m_pPreview->setRotation(dRotation);
        CBlockUtil::SetScaleFactor(m_pPreview.get(), dScale);
    }
    if (picked) {
        ptPicked = m_ptSampled;
        dRotation = m_pPreview->rotation();
        dScale = m_pPreview->scaleFactors().sx;
    }
    // The preview exists only inside DoIt; afterwards entity() returns null.
    m_pPreview.reset();
    return picked;
}

cad::Jig::DragStatus CInsertDeviceJig::sampler()
{
    setUserInputControls(kInsertJigInputControls);
    setKeywordList(L"R D X");
    return CJigDragUtil::SampleStatus(s_lastInsertSample, m_ptSampled, acquirePoint(m_ptSampled));
}

bool CInsertDeviceJig::update()
{
    // Position alone is set here, since rotation and scale change between drags in DoIt.
    if (m_pPreview)
        m_pPreview->setPosition(m_ptSampled);
    return true;
}

cad::Entity* CInsertDeviceJig::entity() const
{
    return m_pPreview.get();
}
