#pragma once

#include "main/fasbas/CBasJhpxtController.h"

#include "host/base/ObjectId.h"
#include "host/database/entities/Text.h"
#include "host/geometry/Point3d.h"

#include <optional>
#include <string>
#include <vector>

class CDrawingPen;

// The wiring plan diagrams of the BAS controllers on layer "BAS配线计划图",
// side by side, into a pen: per controller its module rack, the bus with
// its TPS boxes, the communication boxes with their chains, the direct I/O
// devices and the power section. Every length is a multiple of the unit u,
// 2.5/300 of the first controller's height.
class CBasJhpxtDrawing {
public:
    static constexpr const wchar_t* kLayer = L"BAS配线计划图";

    // The first controller's height (not rounded), the drawing's
    // information scale and the communication module's name.
    CBasJhpxtDrawing(CDrawingPen& pen, double dRawHeight, int nInfoScale, const std::wstring& commModuleName);

    // Every diagram, the first at the point, each next one 7800u right of
    // the previous one's right-most x.
    void DrawAll(const std::vector<CBasJhpxtController>& controllers, const cad::Point3d& ptOrigin);
    // The diagram of controller i with its origin; its right-most x.
    double DrawDiagram(const std::vector<CBasJhpxtController>& controllers, size_t i, double X0, double Y0);

    double Unit() const { return u; }

private:
    struct TpsPair {
        double yA = 0.0;
        double yB = 0.0;
    };

    double DrawRack(const CBasJhpxtController& controller, double XL, double YT);
    // The pair of TPS boxes at yA on the two bus columns, with lines up to
    // the given ends when there are any.
    TpsPair DrawTpsPair(double yA, double XL, std::optional<double> upToA, std::optional<double> upToB);
    void DrawTps(double x, double y, double XL, std::optional<double> upTo);
    // A device row; its right-most x.
    double DrawDeviceRow(const CBasJhpxtLinkItem& item, double a, double y, double c, double d, double f, double t);
    double DrawChain(const std::vector<CBasJhpxtLinkItem>& chain, double XR, double y);
    double DrawPowerSection(const CBasJhpxtController& controller, const std::wstring& strFrom, double XL,
                            double endA);
    void DrawBox(double left, double top, double width, double height, const std::wstring& strText,
                 double dTextHeight);

    void Line(double x1, double y1, double x2, double y2, const wchar_t* szLayer = kLayer);
    void Rect(double x1, double y1, double x2, double y2);
    void AddText(double x, double y, const std::wstring& strText, double dHeight, cad::TextHorzMode horz,
                 cad::TextVertMode vert, int nColorIndex = 256);
    void InsertDeviceBlock(const CDevice& device, double x, double y);

    CDrawingPen& m_pen;
    double H;
    double Hraw;
    double u;
    double dBlockScale;
    std::wstring m_strCommModule;
    // Bus columns and TPS box size of the diagram being drawn.
    double x1 = 0.0;
    double x2 = 0.0;
    double w = 0.0;
    double h = 0.0;
};
