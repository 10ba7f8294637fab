/*
 * Runs the interactive placing of one block reference. DoIt builds a temporary reference and calls
 * drag() repeatedly; during a drag, sampler reads the cursor point, update moves the reference
 * there and entity supplies it for display. A keyword ends the current drag, changes the reference
 * and starts the next one, so rotation and scale build up until a point is picked or the drag is
 * given up. The last sampled point is kept at file level and outlives each jig object.
 */
#include "userblock/CInsertBlockJig.h"

#include "userblock/UserBlockGlobals.h"
#include "userblock/UserBlockKeyFilter.h"

#include "common/drawing/CBlockUtil.h"
#include "common/geometry/CMathUtil.h"
#include "host/database/entities/BlockReference.h"
#include "host/editor/WindowMessage.h"
#include "host/platform/CommandLineOutput.h"

namespace {

// 3D points accepted, negative answers refused, Enter accepted.
constexpr int kUserBlockJigInputControls = 0xC2;
constexpr double kUserBlockEnlarge = 1.2;
constexpr double kUserBlockShrink = 0.8333333333333334;

// Shared by every drag of the module's life.
cad::Point3d s_lastUserBlockSample;

// The letters are caught only while the drag runs: every way out of it
// empties the list and removes the filter.
class UserBlockDragLetters {
public:
    // Fills the letter list before the filter is registered. A failed registration is only
    // reported: the drag still runs and sampler's keyword list still applies.
    UserBlockDragLetters()
    {
        for (const wchar_t* letter : {L"R", L"D", L"X"})
            g_userBlockFilterLetters.push_back(letter);
        if (!cad::registerFilterWinMsg(FilterLetter))
            cad::printToCommandLine(L"无法注册钩子函数: FilterLetter\n");
    }
    ~UserBlockDragLetters()
    {
        g_userBlockFilterLetters.clear();
        cad::removeFilterWinMsg(FilterLetter);
    }
    // A copy's destructor would empty the shared list and remove the filter while the original's
    // drag still runs.
    UserBlockDragLetters(const UserBlockDragLetters&) = delete;
    UserBlockDragLetters& operator=(const UserBlockDragLetters&) = delete;
};

} // namespace

CInsertBlockJig::CInsertBlockJig() = default;

CInsertBlockJig::~CInsertBlockJig() = default;

// Rotation and scale are read at the start and written back only after a pick, so a cancelled drag
// leaves the caller's values alone. Each keyword works on the reference's present state: from
// scale 1.0, two D give 1.2 and then 1.44, and an X returns to about 1.2.
bool CInsertBlockJig::DoIt(const cad::ObjectId& blockDefId, cad::Point3d& point, double& rotation, double& scale)
{
    const UserBlockDragLetters letters;
    m_pReference = std::make_unique<cad::BlockReference>(cad::Point3d::kOrigin, blockDefId);
    m_pReference->setRotation(rotation);
    CBlockUtil::SetScaleFactor(m_pReference.get(), scale);
    bool picked = false;
    for (;;) {
        setDispPrompt(L"\n指定插入点[旋转(R)|放大(D)|缩小(X)]:");
        DragStatus status = drag();
        // A pick where the last drag ended changes nothing, yet it is a pick.
        if (status == DragStatus::noChange) {
            update();
            status = DragStatus::normal;
        }
        if (status == DragStatus::keyword1)
            m_pReference->setRotation(m_pReference->rotation() + CMathUtil::PI() * 0.5);
        else if (status == DragStatus::keyword2)
            CBlockUtil::SetScaleFactor(m_pReference.get(), m_pReference->scaleFactors().sx * kUserBlockEnlarge);
        else if (status == DragStatus::keyword3)
            CBlockUtil::SetScaleFactor(m_pReference.get(), m_pReference->scaleFactors().sx * kUserBlockShrink);
        else {
            picked = status == DragStatus::normal;
            break;
        }
    }
    if (picked) {
        point = m_ptCurrent;
        rotation = m_pReference->rotation();
        scale = m_pReference->scaleFactors().sx;
    }
    // From here entity() returns null and update() moves nothing, until the next DoIt builds a new
    // reference.
    m_pReference.reset();
    return picked;
}

cad::Jig::DragStatus CInsertBlockJig::sampler()
{
    setUserInputControls(kUserBlockJigInputControls);
    // The order matters: R, D and X arrive in DoIt as keyword1, keyword2 and keyword3.
    setKeywordList(L"R D X");
    const DragStatus status = acquirePoint(m_ptCurrent);
    // An unmoved cursor is reported as noChange only in place of normal; keywords and cancellation
    // must pass through, or DoIt would miss them.
    if (m_ptCurrent.isEqualTo(s_lastUserBlockSample))
        return status == DragStatus::normal ? DragStatus::noChange : status;
    s_lastUserBlockSample = m_ptCurrent;
    return status;
}

bool CInsertBlockJig::update()
{
    if (m_pReference)
        m_pReference->setPosition(m_ptCurrent);
    return true;
}

cad::Entity* CInsertBlockJig::entity() const { return m_pReference.get(); }
