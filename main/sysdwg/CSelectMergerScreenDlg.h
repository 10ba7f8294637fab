#pragma once

#include "appcommon/projectdb/CDevice.h"
#include "appcommon/projectdb/CDeviceIdentity.h"
#include "appcommon/projectdb/CDeviceLoop.h"
#include "common/base/CGsPreviewCtrl.h"
#include "host/ui/Dialog.h"
#include "host/ui/Grid.h"

#include <map>
#include <string>
#include <vector>

class CIniKeyTable;

// The screens of each playback controller's loop, in loop order.
using CScreenLoops = std::map<CDeviceLoop, std::vector<CDevice>>;
// First screen of a merged pair -> its second screen.
using CMergedScreens = std::map<CDeviceIdentity, CDeviceIdentity>;

// "选择合并的显示器" (276): the eight numbered cables of the integrated
// display drawing, with a picture of the drawing that shows which is which,
// and the pairs of adjacent screens drawn as one double module. Both are
// kept in section "SelectMergerScreenDlg" of the settings file on OK.
class CSelectMergerScreenDlg : public cad::Dialog {
public:
    static constexpr int IDD = 276;
    static constexpr int kCableCount = 8;

    explicit CSelectMergerScreenDlg(cad::Dialog* pParent = nullptr, const void* instance = nullptr);
    ~CSelectMergerScreenDlg() override;

    // Before the dialog is shown; lists every screen's number.
    void SetScreenLoops(const CScreenLoops& loops);
    // Before the dialog is shown: the station's devices, among which the
    // numbers of the pairs are looked up on OK.
    void SetDevices(std::vector<CDevice> devices);
    // After OK: cable 1 to cable 8, and the merged pairs.
    void GetResult(std::vector<std::wstring>& cableTexts, CMergedScreens& mergedScreens) const;

    // The stored "cablesStr": rows joined by "|", since one row may hold
    // several cables joined by ";". A text without "|" was written with ";"
    // between the rows and reads one row per ";".
    static std::wstring JoinCableTexts(const std::vector<std::wstring>& cableTexts);
    static std::vector<std::wstring> SplitCableTexts(const std::wstring& stored);

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;
    bool onKeepFocus() override;

private:
    void OnBnClickedAdd();
    void OnBnClickedDelete();
    void OnBnClickedEdit();

    CIniKeyTable Keys();
    void FillCableGrid();
    void FillPairGrid();
    bool CheckCables(std::vector<std::wstring>& cableTexts);
    bool CheckPairs(CMergedScreens& mergedScreens);
    // The first device of the list numbered so, ignoring the case of ASCII
    // letters, from an index of the list; null when none is.
    using NumberIndex = std::map<std::wstring, const CDevice*>;
    static NumberIndex IndexByNumber(const std::vector<CDevice>& devices);
    static const CDevice* FindDeviceByNumber(const NumberIndex& devices, const std::wstring& number);

    cad::Grid m_pairGrid;
    cad::Grid m_cableGrid;
    CGsPreviewCtrl m_preview;
    const void* m_instance = nullptr;
    CScreenLoops m_screenLoops;
    std::vector<CDevice> m_devices;
    std::vector<std::wstring> m_screenNumbers;
    CMergedScreens m_mergedScreens;
    std::vector<std::wstring> m_cableTexts;
    std::vector<std::wstring> m_pairNumbers;
};
