/*
 * Keeps the view of the pair's other drawing in step with the current one. ProcessWinMsg,
 * registered as a message filter, reads the current view from system variables and picks by
 * message type whether and how far the other must follow; SyncOtherView then applies it. Paint and
 * button-up messages are measured against a reference view held in file-level state. The filter
 * returns false on every path, leaving the message to the host.
 */
#include "compare/CDwgViewSync.h"

#include "compare/DwgCompareGlobals.h"

#include "common/drawing/CViewUtil.h"

#include "host/base/TypedValue.h"
#include "host/editor/Display.h"
#include "host/editor/ResultCode.h"
#include "host/editor/Document.h"
#include "host/editor/DocumentManager.h"
#include "host/editor/SystemVariables.h"
#include "host/editor/WindowMessage.h"
#include "host/geometry/Point2d.h"
#include "host/geometry/Point3d.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kWheelNotch = 120;
// The two factors are reciprocals, their product being about 1, so one notch in and one notch out
// cancel each other.
constexpr double kZoomInPerNotch = 0.700516;
constexpr double kZoomOutPerNotch = 1.427518;
// A view that moved or resized by less than this share of its size is
// still in step.
constexpr double kSyncThreshold = 0.01;

struct ReferenceView {
    double width = 0, height = 0, centerX = 0, centerY = 0;
};

ReferenceView g_referenceView;
bool g_bFirstMessage = true;
bool g_bFilterRegistered = false;

bool IsHandled(const cad::WindowMessage& msg)
{
    switch (msg.message) {
    case cad::WindowMessage::paint:
    case cad::WindowMessage::leftButtonUp:
    case cad::WindowMessage::mouseWheel: return true;
    // A mouse move counts only while the middle button is the sole flag set, which is a pan.
    case cad::WindowMessage::mouseMove: return msg.wParam == cad::WindowMessage::middleButtonHeld;
    default: return false;
    }
}

// The wheel delta: the signed high word of the first parameter.
int WheelDelta(const cad::WindowMessage& msg) { return static_cast<std::int16_t>((msg.wParam >> 16) & 0xFFFF); }

// The factor by which the other view follows a wheel turn; 0 for a turn of
// less than a notch (high-resolution wheels), which is ignored.
double WheelFactor(int delta)
{
    // Whole notches only: a delta of 240 gives 0.700516 / 2 = 0.350258, -240 gives 2 * 1.427518 =
    // 2.855036, and 60 gives 0.
    const int notches = delta / kWheelNotch;
    if (notches == 0)
        return 0.0;
    return delta > 0 ? kZoomInPerNotch / notches : (delta / -kWheelNotch) * kZoomOutPerNotch;
}

bool MovedBeyondThreshold(const cad::Point2d& c, double h)
{
    const ReferenceView& ref = g_referenceView;
    // With a reference 160 wide and 100 high, a height change above 1 or a centre shift above 1.6
    // across or 1 up or down counts. The height test also guards the division.
    if (ref.height > 0 && std::abs(h - ref.height) / ref.height > kSyncThreshold)
        return true;
    return std::abs(c.x - ref.centerX) > ref.width * kSyncThreshold ||
           std::abs(c.y - ref.centerY) > ref.height * kSyncThreshold;
}

} // namespace

bool CDwgViewSync::ProcessWinMsg(cad::WindowMessage* pMsg)
{
    cad::Document* pCurDoc = cad::DocumentManager::instance().curDocument();
    if (!pMsg || !pCurDoc || !DcFilePairHolds(pCurDoc->fileName()) || !IsHandled(*pMsg))
        return false;
    cad::TypedValue viewSize, screenSize, viewCenter;
    if (cad::getVar(L"VIEWSIZE", viewSize) != cad::rt::normal)
        return false;
    cad::getVar(L"SCREENSIZE", screenSize);
    cad::getVar(L"VIEWCTR", viewCenter);
    const double h = viewSize.asReal();
    const cad::Point3d screen = screenSize.asPoint();
    // VIEWSIZE is only the height, so the width follows from the screen's proportions: 1600 by 800
    // at height 50 gives 100. A screen height of 0 gives a square view.
    const double w = screen.y != 0 ? screen.x / screen.y * h : h;
    const cad::Point2d c(viewCenter.asPoint().x, viewCenter.asPoint().y);
    // The first handled message has nothing to be measured against; it only sets the reference.
    if (g_bFirstMessage) {
        SaveReferenceView(c, w, h);
        g_bFirstMessage = false;
        return false;
    }
    if (pMsg->message == cad::WindowMessage::mouseWheel) {
        // The filter runs before the host zooms, so the size read above is still the old one and
        // the factor anticipates the new one.
        const double f = WheelFactor(WheelDelta(*pMsg));
        if (f > 0)
            SyncOtherView(c, f * w, f * h);
    } else if (pMsg->message == cad::WindowMessage::mouseMove) {
        // A pan is followed at each move, without the threshold and without touching the
        // reference.
        SyncOtherView(c, w, h);
    } else if (MovedBeyondThreshold(c, h)) {
        SaveReferenceView(c, w, h);
        SyncOtherView(c, w, h);
    }
    return false;
}

void CDwgViewSync::SaveReferenceView(const cad::Point2d& center, double width, double height)
{
    g_referenceView = {width, height, center.x, center.y};
}

void CDwgViewSync::SyncOtherView(const cad::Point2d& center, double width, double height)
{
    auto& documents = cad::DocumentManager::instance();
    cad::Document* pCurrent = documents.curDocument();
    cad::Document* pOther = nullptr;
    for (cad::Document* doc : documents.documents())
        if (doc != pCurrent && DcFilePairHolds(doc->fileName())) {
            pOther = doc;
            break;
        }
    if (!pOther)
        return;
    // ZoomWindow takes no document and works on the current one, so the other drawing is made
    // current for the call and the former one is put back below, even if the lock was refused.
    documents.setCurDocument(pOther);
    if (documents.lockDocument(pOther, cad::DocLockMode::write) == cad::Status::ok) {
        // The corners lie half a size from the centre: (50, 20) with 40 by 20 gives (30, 10) to
        // (70, 30). Factor 1.0 adds no margin.
        ZoomWindow(cad::Point3d(center.x - width / 2, center.y - height / 2, 0),
                   cad::Point3d(center.x + width / 2, center.y + height / 2, 0), 1.0);
        cad::updateDisplay();
        documents.unlockDocument(pOther);
    }
    documents.setCurDocument(pCurrent);
}

bool CDwgViewSync::ZoomWindow(const cad::Point3d& min, const cad::Point3d& max, double factor)
{
    CViewUtil::Set(min, max, factor);
    // True in every case; ZoomToEntity reports failure from its own checks.
    return true;
}

bool CDwgViewSync::Register()
{
    if (!cad::registerFilterWinMsg(ProcessWinMsg))
        return false;
    // Set only after success, so Unregister removes nothing that was not registered and a second
    // call does nothing.
    g_bFilterRegistered = true;
    return true;
}

void CDwgViewSync::Unregister()
{
    if (!g_bFilterRegistered)
        return;
    cad::removeFilterWinMsg(ProcessWinMsg);
    g_bFilterRegistered = false;
}

bool CDwgViewSync::IsRegistered() { return g_bFilterRegistered; }

void CDwgViewSync::ResetForLoad()
{
    // The next handled message then sets a new reference; the registration flag is left as it is.
    g_referenceView = ReferenceView();
    g_bFirstMessage = true;
}
