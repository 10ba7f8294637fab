#pragma once

#include "appcommon/projectdb/CPipe.h"

#include "host/base/ObjectId.h"

#include <string>
#include <vector>

// The user's drawing options in the settings file (sections "OptionDlg",
// "SelectDeviceDlg", "SetMoreLengthDlg", "PipeManageDlg" and "PlaneLeadCmd"
// of OstrelWeakCurrent.ini), read anew on every call: a missing key leaves
// the default (the operation's own or the caller's in/out value), and no
// reader writes a default back. Also the current conduit type, text styles
// made on demand, and three fixed tables.
//
// Text heights in the options are paper heights: scaled, they are
// multiplied by the drawing's label scale (100 without a scale record).
class COptionUtil {
public:
    COptionUtil() = default;
    virtual ~COptionUtil();

    // "SelectDeviceDlg"/"Scale", 500 when missing; with bDivideByScale
    // divided by the drawing's information scale (1 without a record or for
    // a record holding 0).
    static double GetSelectDeviceScale(bool bDivideByScale);
    // Height 3.5 and width factor 0.7 unless the options hold others; the
    // style and colour stay the caller's unless the options hold them.
    static void GetDimensionTextOption(bool bScaled, std::wstring& strStyle, double& dHeight, double& dWidthFactor,
                                       int& nColorIndex);
    // Every value stays the caller's unless the options hold it.
    static void GetTableTextOption(bool bScaled, std::wstring& strStyle, double& dHeaderHeight, double& dWidthFactor,
                                   double& dContentHeight, int& nColorIndex);
    static void GetDimensionLayer(std::wstring& strLayer);
    static void GetTableLayer(std::wstring& strLayer);
    // 1.0, false and 3 unless "SetMoreLengthDlg" holds others.
    static void GetMoreLengthOption(double& dMoreLength, bool& bRound, int& nPrecision);

    // "PipeManageDlg"/"currentPipe"; empty when missing.
    static std::wstring GetCurrentPipeName();
    // "PipeManageDlg"/"currentPipeId", the id of the row made current; 0
    // when missing.
    static int GetCurrentPipeId();
    // The row made current: its name under "currentPipe", as the settings
    // have always held it, and its id under "currentPipeId", which tells
    // apart the rows of one name.
    static void SetCurrentPipe(const std::wstring& strName, int nPipeId);
    // Among the rows, the one of the id when its name is the name (ignoring
    // case), else the first of the name; null when no row has the name.
    static const CPipe* FindCurrentPipe(const std::vector<CPipe>& pipes, const std::wstring& strName, int nPipeId);
    // The enabled conduit type of the current name (or of "PlaneLeadCmd"/
    // "pipeName" when that is empty) found by FindCurrentPipe with the
    // current id; the first enabled type when none matches;
    // "默认防护导线类型" without enabled types. The types come from the kept
    // catalogue (CPipeCatalogue), read again only after the database
    // changed.
    static CPipe GetCurrentPipe();

    // Metres of extra length of conduits and of cables; the caller's value
    // stays when missing.
    static void GetPipeLengthSurplus(double& dPipeSurplus);
    static void GetCableLengthSurplus(double& dCableSurplus);
    static void GetLengthSurplus(double& dPipeSurplus, double& dCableSurplus);
    // Both with two decimals.
    static void SetLengthSurplus(double dPipeSurplus, double dCableSurplus);

    // Adds the style to the working drawing when it has none of the name
    // ("txt.shx", big font "gbcbig.shx", width factor 1); nothing for an
    // empty name.
    static void AddTextStyleIfMissing(const wchar_t* szStyleName);
    // The style of the working drawing, added first when missing with the
    // big font "hzdx.shx" when the host finds it, else "gbcbig.shx". The
    // null id for an empty name.
    static cad::ObjectId GetTextStyleId(const wchar_t* szStyleName);

    // "整数", "实数", "字符串": the property data types 1, 2 and 3.
    static std::vector<std::wstring> GetDataTypeNames();
    // The data type of the name (case ignored); -1 for any other name.
    static int GetDataTypeIndex(const std::wstring& strName);
    // The seven column widths of the material table, the four of the legend
    // table; the vector is emptied first.
    static void GetDefaultMaterialColumnWidths(std::vector<double>& widths);
    static void GetDefaultLegendColumnWidths(std::vector<double>& widths);
};
