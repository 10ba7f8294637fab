#pragma once

#include "compare/CCompareOption.h"

#include "host/base/ObjectId.h"
#include "host/ui/Dialog.h"
#include "host/ui/ProgressBar.h"
#include "host/ui/StaticText.h"

#include <memory>
#include <string>

namespace cad {
class Database;
}

// "文件智能更新" (dialog 206): condition drawing version 1, version 2 and
// the design drawing made on version 1; OK writes version 2 updated with the
// design's work to a file the user names.
class CDwgUpdateDlg : public cad::Dialog {
public:
    static constexpr int IDD = 206;

    explicit CDwgUpdateDlg(cad::Dialog* pParent = nullptr);
    ~CDwgUpdateDlg() override;

    bool onInitDialog() override;
    void doDataExchange(cad::DataExchange& dx) override;
    void onOK() override;

    void ShowProgress(int position, const std::wstring& text);
    bool CheckInput();
    bool ReadFiles();
    // removed: entities of version 1 without an equal in the design drawing;
    // added: entities of the design drawing without an equal in version 1
    // (CDwgUpdater). Both do nothing before ReadFiles has read the drawings.
    void GetDiffEntities(cad::ObjectIdArray& removed, cad::ObjectIdArray& added) const;
    // Version 2 updated with them and saved under the name the user gives.
    void UpdateAndSave(const cad::ObjectIdArray& removed, const cad::ObjectIdArray& added);

    // The browse buttons of version 1, version 2 and the design drawing.
    void OnBrowseFile1() { OnBrowse(m_strVersion1); }
    void OnBrowseFile2() { OnBrowse(m_strVersion2); }
    void OnBrowseFile3() { OnBrowse(m_strDesign); }

private:
    void OnBrowse(std::wstring& path);

    std::wstring m_strVersion1;
    std::wstring m_strVersion2;
    std::wstring m_strDesign;
    std::unique_ptr<cad::Database> m_pVersion1;
    std::unique_ptr<cad::Database> m_pVersion2;
    std::unique_ptr<cad::Database> m_pDesign;
    CCompareOption m_option;
    cad::ProgressBar m_progress;
    cad::StaticText m_status;
};
