#pragma once

#include "appcommon/CPdmsItemRecord.h"

#include "host/geometry/Point3d.h"

#include <string>
#include <vector>

class OstrelBridge;
class OstrelLink;

// The exchange text file for the PDMS plant-design system, written from the
// trays of the working drawing, and the conversions between drawing points
// and the file's points (an origin and an integer scale). The lines of tray
// runs and fittings are empty so far, so a file holds its header line alone.
class CPdmsIOUtility {
public:
    CPdmsIOUtility();
    virtual ~CPdmsIOUtility();

    // "FileInfo,x,y,z" with the origin, then a line per tray run and
    // fitting of model space, CR LF at the ends. A file that cannot be
    // written is reported in a message box and left as it was.
    void ExportFile(const wchar_t* path, const cad::Point3d& origin) const;
    static std::wstring FormatBridgeLine(const OstrelBridge* tray, const cad::Point3d& origin);
    static std::wstring FormatLinkLine(const OstrelLink* fitting, const cad::Point3d& origin);
    // "x,y,z" with four decimals each.
    static std::wstring FormatPoint(const cad::Point3d& point);

    // (point - origin) x scale, and back; a scale of 0 counts as 1.
    static cad::Point3d ToExchangePoint(const cad::Point3d& point, const cad::Point3d& origin, int scale);
    static cad::Point3d FromExchangePoint(const cad::Point3d& point, const cad::Point3d& origin, int scale);

    void AddItem(const CPdmsItemRecord& item);
    // False, the record left alone, for an index out of the list.
    bool GetItem(int index, CPdmsItemRecord& item) const;
    void ClearItems();
    int GetItemCount() const;

private:
    std::vector<CPdmsItemRecord> m_items;
};
