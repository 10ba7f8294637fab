#pragma once

#include <string>

class CIniKeyTable;

// What a batch split is told: how each drawing is cut into sheets and how
// sheets are named. Kept in DwgCompare.ini of the application folder,
// section "SplitDwgDlg" (the minimum distance is not kept).
struct CSplitSettings {
    enum Mode { kPolylinesOnLayer = 0, kTitleBlocks = 1, kByPosition = 2, kPlotLayouts = 3 };

    std::wstring m_strDwgList; // paths joined with "*"
    int m_nSplitMode = kPolylinesOnLayer;
    std::wstring m_strLayerName;
    std::wstring m_strBlockName;
    std::wstring m_strNumberRule;

    static std::wstring GetFilePath();
    // Missing keys keep the values held.
    void Load(const std::wstring& path);
    void Save(const std::wstring& path) const;

private:
    CIniKeyTable Keys();
};
