#pragma once

#include "host/ui/Dialog.h"

#include <string>

// "批量导入设备示例" (348): a picture of the legend table that
// BatchImportDevices reads.
class CBatchImportDevSampleDlg : public cad::Dialog {
public:
    static constexpr int IDD = 348;

    explicit CBatchImportDevSampleDlg(cad::Dialog* pParent = nullptr);
    ~CBatchImportDevSampleDlg() override;

    // The picture, read each time the dialog opens; without the file the
    // picture stays empty.
    static std::wstring SamplePicturePath();

    bool onInitDialog() override;
    bool onKeepFocus() override { return true; }
};
