/*
 * Draws the wiring plans of the controllers side by side, from left to right. A diagram is built
 * downwards: the module rack with its device rows, the communication boxes with their chains, then
 * the power modules and the ground strip, each placed by the lower edge of what came before. Two
 * bus lines run down the left side through pairs of TPS boxes; their size and x positions are
 * members set anew for each diagram before the first pair is drawn. The order of the controllers
 * matters, because a diagram names its neighbours as bus and power sources.
 */
#include "main/fasbas/CBasJhpxtDrawing.h"

#include "appcommon/CDimUtility.h"
#include "common/base/CStringUtil.h"
#include "common/drawing/CDrawingPen.h"
#include "entities/device/OstrelRDDevice.h"

#include <algorithm>
#include <cmath>

namespace {

// These lengths are multiplied by the unit u wherever they are used. At a height of 120 u is 1 and
// they are drawing units; at 300 u is 2.5 and a slot is 1625 high.
constexpr double kJhpxtSlot = 650.0;
constexpr double kJhpxtRowPitch = 285.0;
constexpr double kJhpxtBoxHeight = 860.0;
constexpr double kJhpxtSmallText = 110.0;
constexpr double kJhpxtRowLength = 3770.0;
constexpr double kJhpxtHop = 3200.0;
constexpr double kJhpxtPowerHeight = 2580.0;

// A device without the property, or with a value other than "1", is not powered alone.
bool JhpxtPoweredAlone(const CDevice& device)
{
    CDeviceProperty property;
    return device.GetProperty(L"单独配电", property) && CStringUtil::CompareNoCase(property.PropertyValue, L"1") == 0;
}

} // namespace

// u is computed from H, so H must be declared before it in the class, as members are initialized
// in declaration order. The height is rounded to hundredths for H, while Hraw keeps it unrounded.
// A drawing scale of 100 gives blocks a scale of 0.01; zero or less falls back to 1.
CBasJhpxtDrawing::CBasJhpxtDrawing(CDrawingPen& pen, double dRawHeight, int nInfoScale,
                                   const std::wstring& commModuleName)
    : m_pen(pen), H(std::round(dRawHeight * 100.0) / 100.0), Hraw(dRawHeight), u(2.5 * H / 300.0),
      dBlockScale(nInfoScale > 0 ? 1.0 / nInfoScale : 1.0), m_strCommModule(commModuleName)
{
}

void CBasJhpxtDrawing::DrawAll(const std::vector<CBasJhpxtController>& controllers, const cad::Point3d& ptOrigin)
{
    double X0 = ptOrigin.x;
    // The next diagram starts 7800u right of the furthest point reported by this one. With no
    // devices that point is X0 itself, which still clears the 5200u wide frame.
    for (size_t i = 0; i < controllers.size(); ++i)
        X0 = DrawDiagram(controllers, i, X0, ptOrigin.y) + 7800.0 * u;
}

double CBasJhpxtDrawing::DrawDiagram(const std::vector<CBasJhpxtController>& controllers, size_t i, double X0,
                                     double Y0)
{
    const CBasJhpxtController& controller = controllers[i];
    const std::wstring strPrevious = i > 0 ? controllers[i - 1].strNumber : L"";
    const bool bLast = i + 1 == controllers.size();
    // A bus runs from a PLC through the remote boxes after it. For PLC, box, PLC the first diagram
    // leads on to the box, the box ends the bus, and the last starts a new one. Testing bLast
    // first keeps the index i + 1 inside the list.
    const bool bBusEnds = bLast || controllers[i + 1].bPlc;
    const double XL = X0 + 1900.0 * u, XR = XL + 1850.0 * u, YT = Y0 - 400.0 * u;
    double right = X0;

    AddText(X0, Y0 + 0.5 * Hraw, controller.strNumber + L"配线计划图", H, cad::TextHorzMode::left,
            cad::TextVertMode::base);
    const double YB = DrawRack(controller, XL, YT);
    for (size_t k = 0; k < controller.ioItems.size(); ++k)
        right = std::max(right, DrawDeviceRow(controller.ioItems[k], XR, YT - 85.0 * u - k * kJhpxtRowPitch * u,
                                              kJhpxtRowLength * u, YB, XL, kJhpxtSmallText * u));

    // The bus head: the first controller's lines rise to the diagram's top.
    w = 0.33 * 1900.0 * u;
    h = 0.4 * w;
    x1 = X0 + w;
    x2 = X0 + 0.67 * 1900.0 * u;
    const std::optional<double> busTop = i == 0 ? std::optional<double>(Y0) : std::nullopt;
    TpsPair pair = DrawTpsPair(YT - 1.5 * h, XL, busTop, busTop);
    Line(x1 - 0.5 * w, pair.yA, x2 - 4.0 * w, pair.yA);
    Line(x2 - 0.5 * w, pair.yB, x2 - 4.0 * w, pair.yB);
    if (!controller.bPlc)
        AddText(x2 - 4.0 * w, pair.yA, L"取自" + strPrevious, kJhpxtSmallText * u, cad::TextHorzMode::right,
                cad::TextVertMode::base);

    // The lower of the rack's bottom and the position after the last device row, so the
    // communication boxes clear both.
    const double Ymin = std::min(YB, YT - 85.0 * u - controller.ioItems.size() * kJhpxtRowPitch * u);
    // A chain without a module still gets a box: one module and two chains give two boxes, the
    // second marked as undefined. A module without a chain is drawn with nothing on its right.
    const size_t boxes = std::max(static_cast<size_t>(std::max(controller.nCommModules, 0)), controller.chains.size());
    double top = Ymin - kJhpxtBoxHeight * u;
    for (size_t j = 0; j < boxes; ++j) {
        Rect(XL, top, XR, top - kJhpxtBoxHeight * u);
        AddText(0.5 * (XL + XR), top - 0.5 * kJhpxtBoxHeight * u,
                j < static_cast<size_t>(controller.nCommModules) ? m_strCommModule : L"未定义", 280.0 * u,
                cad::TextHorzMode::middle, cad::TextVertMode::middle);
        if (j < controller.chains.size())
            right = std::max(right, DrawChain(controller.chains[j], XR, top - 325.0 * u));
        // The arguments use the previous pair before the result replaces it, so the new lines rise
        // from these boxes to the lower edges of the pair above and the bus stays continuous.
        pair = DrawTpsPair(top - 645.0 * u, XL, pair.yA - 0.5 * h, pair.yB - 0.5 * h);
        // A step of two box heights leaves a gap of one box between neighbours.
        top -= 2.0 * kJhpxtBoxHeight * u;
    }
    double endA = 0.0, endB = 0.0;
    if (boxes > 0) {
        endA = pair.yA - 0.5 * h - kJhpxtBoxHeight * u;
        endB = pair.yB - 0.5 * h - kJhpxtBoxHeight * u;
    } else {
        // Without boxes the ends are measured from Ymin, with the same 1.1h between them as a pair
        // has. Line A ends lower in both cases, which is why the power section starts from endA.
        endA = Ymin - 1.1 * h - kJhpxtBoxHeight * u;
        endB = Ymin - kJhpxtBoxHeight * u;
    }
    Line(x1, pair.yA - 0.5 * h, x1, endA);
    Line(x2, pair.yB - 0.5 * h, x2, endB);
    if (bBusEnds) {
        for (const auto& [x, end] : {std::pair{x1, endA}, std::pair{x2, endB}})
            AddText(x, end - 0.5 * h, L"终端电阻", kJhpxtSmallText * u, cad::TextHorzMode::center,
                    cad::TextVertMode::top);
    } else {
        // A following controller exists here, as the last one always ends its bus above. The lines
        // are led out to the right towards its diagram.
        const double busRight = XR + 3700.0 * u;
        Line(x1, endA, busRight, endA);
        Line(x2, endB, busRight, endB);
        AddText(busRight + kJhpxtSmallText * u, endB, L"至" + controllers[i + 1].strNumber, kJhpxtSmallText * u,
                cad::TextHorzMode::left, cad::TextVertMode::base);
        right = std::max(right, busRight);
    }

    // The first controller is fed from the distribution cabinet, each later one from the
    // controller before it, even when it is a PLC that starts a new bus.
    const double groundBottom = DrawPowerSection(controller, i == 0 ? L"配电柜" : strPrevious, XL, endA);
    Rect(X0, Y0, X0 + 5200.0 * u, groundBottom - 1720.0 * u);
    return right;
}

// Stacks the slots downwards from YT and returns the bottom edge, which decides how the device
// rows are led in and where the next section starts.
double CBasJhpxtDrawing::DrawRack(const CBasJhpxtController& controller, double XL, double YT)
{
    std::vector<std::wstring> slots{L"ACNR"};
    for (const auto& [name, count] : {std::pair{L"IB16", controller.nIB16}, std::pair{L"OB16", controller.nOB16},
                                      std::pair{L"IE8", controller.nIE8}, std::pair{L"OE4", controller.nOE4}})
        slots.insert(slots.end(), static_cast<size_t>(std::max(count, 0)), name);
    // Pads the rack to nine slots and never cuts it. Two IB16, one OB16 and one IE8 with the ACNR
    // make five, so four are marked as reserved; eleven stay eleven.
    slots.resize(std::max<size_t>(slots.size(), 9), L"预留");
    const double slot = kJhpxtSlot * u;
    const double XR = XL + 1850.0 * u;
    const double YB = YT - slots.size() * slot;
    for (size_t j = 0; j <= slots.size(); ++j)
        Line(XL, YT - j * slot, XR, YT - j * slot);
    Line(XL, YT, XL, YB);
    Line(XR, YT, XR, YB);
    for (size_t j = 0; j < slots.size(); ++j)
        AddText(XL + 925.0 * u, YT - j * slot - 325.0 * u, slots[j], 280.0 * u, cad::TextHorzMode::middle,
                cad::TextVertMode::middle);
    return YB;
}

CBasJhpxtDrawing::TpsPair CBasJhpxtDrawing::DrawTpsPair(double yA, double XL, std::optional<double> upToA,
                                                        std::optional<double> upToB)
{
    // The second box sits 1.1h higher, so box heights of h leave 0.1h between them and the first
    // box's line to the rack passes below the second box.
    const TpsPair pair{yA, yA + 1.1 * h};
    DrawTps(x1, pair.yA, XL, upToA);
    DrawTps(x2, pair.yB, XL, upToB);
    return pair;
}

void CBasJhpxtDrawing::DrawTps(double x, double y, double XL, std::optional<double> upTo)
{
    Rect(x - 0.5 * w, y - 0.5 * h, x + 0.5 * w, y + 0.5 * h);
    AddText(x, y, L"TPS", kJhpxtSmallText * u, cad::TextHorzMode::middle, cad::TextVertMode::middle);
    Line(x + 0.5 * w, y - 0.1 * h, XL, y - 0.1 * h);
    // No value means no riser, as for the head pair of each controller after the first.
    if (upTo)
        Line(x, y + 0.5 * h, x, *upTo);
}

// Draws one device on a wire of length c from the right edge a of a box whose bottom is d and left
// edge f; t is the text height. Returns where the device number begins, without its width.
double CBasJhpxtDrawing::DrawDeviceRow(const CBasJhpxtLinkItem& item, double a, double y, double c, double d,
                                       double f, double t)
{
    Line(a, y, a + c, y);
    // A row below the box has no edge to meet at its own height, so its wire is led back under the
    // box and up to it.
    if (y < d) {
        const double p = kJhpxtRowPitch * u / 2.0;
        const double q = std::floor((d - y) / (kJhpxtRowPitch * u));
        // Each further row turns half a row pitch more to the left, which keeps the risers apart.
        // A row 220u below the bottom turns 142.5u left of a, the next one, at 505u, turns 285u
        // left.
        const double xTurn = a - p - q * p;
        if (xTurn > f) {
            m_pen.Polyline({{a, y, 0}, {xTurn, y, 0}, {xTurn, d, 0}}, false, kLayer);
        } else {
            // The bottom edge is used up, so the wire passes round to the left side. For r = 1 it
            // rises 71.25u left of the edge and enters 285u above the bottom; each further step
            // goes wider and higher, so the wires stay nested.
            const double r = std::floor((f - xTurn) / p);
            const double xShift = f - r * p / 2.0;
            const double yBack = d + p + r * p;
            m_pen.Polyline({{a, y, 0}, {xShift, y, 0}, {xShift, d, 0}, {xShift, yBack, 0}, {f, yBack, 0}}, false,
                           kLayer);
        }
    }
    AddText(a + (a - f) / 2.0 + t, y, CBasJhpxtCable::Label(item.cables, item.dHopLength), t, cad::TextHorzMode::left,
            cad::TextVertMode::base, 3);
    InsertDeviceBlock(item.device, a + c, y);
    const double xNumber = a + c + 520.0 * u;
    AddText(xNumber, y, item.device.GetNumber(), t, cad::TextHorzMode::left, cad::TextVertMode::middle, 2);
    return xNumber;
}

// Each device stands at the end of its hop, where the next hop begins. Unlike a device row, the
// result includes the width of the number text; an empty chain returns XR.
double CBasJhpxtDrawing::DrawChain(const std::vector<CBasJhpxtLinkItem>& chain, double XR, double y)
{
    double right = XR;
    const double t = kJhpxtSmallText * u;
    for (size_t l = 0; l < chain.size(); ++l) {
        const double x = XR + l * kJhpxtHop * u;
        const double end = x + kJhpxtHop * u;
        Line(x, y, end, y);
        AddText(x + 0.5 * kJhpxtHop * u, y + 0.5 * t, CBasJhpxtCable::Label(chain[l].cables, chain[l].dHopLength), t,
                cad::TextHorzMode::center, cad::TextVertMode::base, 2);
        InsertDeviceBlock(chain[l].device, end, y);
        const std::wstring number = chain[l].device.GetNumber();
        AddText(end, y + 430.0 * u, number, t, cad::TextHorzMode::left, cad::TextVertMode::base, 2);
        right = std::max(right, end + CDimUtility::GetMaxTextWidth({number}, t));
    }
    return right;
}

// Stacks the distribution module, the 24V module and the ground strip below endA, centred on the
// rack's left edge. Returns the bottom of the ground strip, from which the caller closes the
// frame.
double CBasJhpxtDrawing::DrawPowerSection(const CBasJhpxtController& controller, const std::wstring& strFrom,
                                          double XL, double endA)
{
    const double width = 1850.0 * u;
    const double left = XL - 0.5 * width, right = XL + 0.5 * width;
    const auto feed = [&](double y) {
        Line(left - 3700.0 * u, y, left, y);
        AddText(left - 3700.0 * u, y + 0.5 * H, L"引自" + strFrom, H, cad::TextHorzMode::right,
                cad::TextVertMode::base);
    };
    const double distTop = endA - kJhpxtBoxHeight * u;
    const double distBottom = distTop - kJhpxtBoxHeight * u;
    DrawBox(left, distTop, width, kJhpxtBoxHeight * u, L"配电模块", H);
    feed(distTop - 0.5 * kJhpxtBoxHeight * u);
    // The joint between the two modules belongs to no layer of the diagram.
    Line(XL, distBottom, XL, distBottom - 215.0 * u, L"");
    const double powerTop = distBottom - 215.0 * u;
    const double powerBottom = powerTop - kJhpxtPowerHeight * u;
    DrawBox(left, powerTop, width, kJhpxtPowerHeight * u, L"24V电源模块", H);
    double lowest = powerBottom;
    size_t k = 0;
    for (const CBasJhpxtLinkItem& item : controller.ioItems) {
        if (!JhpxtPoweredAlone(item.device))
            continue;
        // k counts the devices powered alone, not all items, so the rows have no gaps. Nine rows
        // fit beside the module; the tenth lies 243u below it and is led in from underneath.
        const double y = powerTop - 0.1 * kJhpxtPowerHeight * u - k++ * kJhpxtRowPitch * u;
        // The returned position is not needed: the same device was already drawn from the rack,
        // starting 925u further right.
        DrawDeviceRow(item, right, y, kJhpxtRowLength * u, powerBottom, left, H);
        lowest = std::min(lowest, y);
    }
    // Measured from the lowest row or the module's bottom, so the ground strip moves down when
    // rows extend past the module.
    const double groundTop = lowest - kJhpxtRowPitch * u;
    DrawBox(left, groundTop, width, kJhpxtBoxHeight * u, L"接地端子排", H);
    feed(groundTop - 0.5 * kJhpxtBoxHeight * u);
    return groundTop - kJhpxtBoxHeight * u;
}

void CBasJhpxtDrawing::DrawBox(double left, double top, double width, double height, const std::wstring& strText,
                               double dTextHeight)
{
    Rect(left, top, left + width, top - height);
    // The text's base line lies on the middle of the box, so the text stands just above the
    // centre.
    AddText(left + 0.5 * width, top - 0.5 * height, strText, dTextHeight, cad::TextHorzMode::center,
            cad::TextVertMode::base);
}

void CBasJhpxtDrawing::Line(double xa, double ya, double xb, double yb, const wchar_t* szLayer)
{
    m_pen.Line(cad::Point3d(xa, ya, 0), cad::Point3d(xb, yb, 0), szLayer);
}

void CBasJhpxtDrawing::Rect(double xa, double ya, double xb, double yb)
{
    m_pen.Rectangle(cad::Point3d(xa, ya, 0), cad::Point3d(xb, yb, 0), kLayer);
}

void CBasJhpxtDrawing::AddText(double x, double y, const std::wstring& strText, double dHeight,
                               cad::TextHorzMode horz, cad::TextVertMode vert, int nColorIndex)
{
    m_pen.Text(cad::Point3d(x, y, 0), strText, dHeight, horz, vert, kLayer, nColorIndex);
}

void CBasJhpxtDrawing::InsertDeviceBlock(const CDevice& device, double x, double y)
{
    // The symbol is the block definition of the device's own entity in the drawing, looked up by
    // its object id, so no table of symbols is kept here.
    m_pen.Block(OstrelRDDevice::GetBlkDefId(device.identity.GetObjectId()), cad::Point3d(x, y, 0), dBlockScale,
                kLayer);
}
