/*
 * Derives a conduit type's layer name and tests whether a layer can bear it, printing a notice
 * before drawing when it cannot.
 */
#include "appcommon/CPipeLayer.h"

#include "host/database/SymbolTableRecord.h"
#include "host/platform/CommandLineOutput.h"
#include "host/platform/Format.h"

std::wstring CPipeLayer::NameOf(const std::wstring& strPipeName) { return L"防护导线-" + strPipeName; }

bool CPipeLayer::CanBeLayer(const std::wstring& strPipeName)
{
    // The prefix takes five characters of the 255, so a type name has 250 at most.
    return cad::validateSymbolName(NameOf(strPipeName)) == cad::Status::ok;
}

void CPipeLayer::PrintOnLayerZero(const std::wstring& strPipeName)
{
    cad::printToCommandLine(cad::format(L"\n导线类型\"%s\"的图层名称\"%s\"含有非法字符或超过255个字符, 导线画在图层0上.",
                                        strPipeName.c_str(), NameOf(strPipeName).c_str()));
}

bool CPipeLayer::CheckBeforeDrawing(const std::wstring& strPipeName)
{
    if (CanBeLayer(strPipeName))
        return true;
    PrintOnLayerZero(strPipeName);
    return false;
}
