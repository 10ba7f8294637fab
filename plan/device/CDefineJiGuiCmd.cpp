/*
 * Creates a cabinet entity from sizes, a name and an insertion point entered at the command line.
 * Execute checks the drawing scale first, gathers the input, and then prepares the text style and
 * layer that the entity needs. The entered millimetres are divided by the information scale before
 * the entity is posted to model space.
 */
#include "plan/device/CDefineJiGuiCmd.h"

#include "plan/device/CDevicePlacementUtil.h"

#include "appcommon/COptionUtil.h"
#include "common/drawing/CDwgDatabaseUtil.h"
#include "common/drawing/CGetInputUtil.h"
#include "common/drawing/CGetPointUtil.h"
#include "common/drawing/CLayerUtil.h"
#include "common/drawing/CTextStyleUtil.h"
#include "entities/device/OstrelRdJiGui.h"
#include "host/database/Database.h"
#include "host/editor/InitGet.h"
#include "host/editor/UserInput.h"

namespace {

constexpr const wchar_t* kCabinetLayer = L"机柜";

// A size of the cabinet: the prompt asks again, saying why, for zero or a
// negative number.
bool AskSize(const wchar_t* prompt, double defaultValue, double& value)
{
    // Set again for each size, directly before its prompt, because input flags of this kind last
    // for one request.
    cad::initGet(cad::initget::noZero | cad::initget::noNegative);
    return CGetInputUtil::GetReal(prompt, defaultValue, value);
}

} // namespace

CDefineJiGuiCmd::CDefineJiGuiCmd() = default;

CDefineJiGuiCmd::~CDefineJiGuiCmd() = default;

void CDefineJiGuiCmd::Execute()
{
    int infoScale = 1;
    int labelScale = 1;
    if (!CDevicePlacementUtil::GetDrawingScale(infoScale, labelScale))
        return;
    double length = 600.0;
    double width = 600.0;
    double height = 2000.0;
    std::wstring name;
    cad::Point3d insertion;
    // The first cancelled prompt ends the command, before a style, layer or entity has been added.
    if (!AskSize(L"\n请输入机柜的长度(mm):", 600.0, length) || !AskSize(L"\n请输入机柜的宽度(mm):", 600.0, width) ||
        !AskSize(L"\n请输入机柜的高度(mm):", 2000.0, height) ||
        !CGetInputUtil::GetString(L"\n请输入机柜的名称:", L"机柜", name) ||
        !CGetPointUtil::GetPoint(L"\n请选择机柜的插入点:", insertion))
        return;

    // Starting values for the dimension text options; the style name, height and width factor left
    // after the call go into the cabinet's text.
    std::wstring styleName = L"Standard";
    double textHeight = 3.5;
    double widthFactor = 0.7;
    int colorIndex = 7;
    COptionUtil::GetDimensionTextOption(true, styleName, textHeight, widthFactor, colorIndex);
    cad::Database* db = cad::workingDatabase();
    const cad::ObjectId styleId = CTextStyleUtil::Add(styleName, L"txt.shx", L"gbcbig.shx", 1.0, db);
    CLayerUtil::CreateIfNotExist(kCabinetLayer, 7, db);

    // A zero scale in a damaged record must not make the sizes infinite.
    const double scale = infoScale > 0 ? infoScale : 1.0;
    // At scale 100 a cabinet of 600 by 600 by 2000 becomes 6 by 6 by 20. The scale is a double, so
    // fractions are kept. The insertion point was picked in the drawing and is not divided.
    CDwgDatabaseUtil::PostToModelSpace(new OstrelRdJiGui(insertion, length / scale, width / scale, height / scale,
                                                         name.c_str(), styleId, textHeight, widthFactor),
                                       kCabinetLayer, db);
}
