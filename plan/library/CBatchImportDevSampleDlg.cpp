/*
 * Shows an example picture, loaded from a bitmap under the application folder when the dialog is
 * initialised.
 */
#include "plan/library/CBatchImportDevSampleDlg.h"

#include "plan/shell/PlanGlobals.h"

#include "host/platform/Path.h"
#include "host/ui/StaticText.h"

namespace {

constexpr int kSamplePicture = 689;

} // namespace

CBatchImportDevSampleDlg::CBatchImportDevSampleDlg(cad::Dialog* pParent) : cad::Dialog(IDD, pParent) {}

CBatchImportDevSampleDlg::~CBatchImportDevSampleDlg() = default;

std::wstring CBatchImportDevSampleDlg::SamplePicturePath()
{
    return PlanApplicationFolder() + L"/Resource/Bitmap/BatchImportDeviceSample.bmp";
}

bool CBatchImportDevSampleDlg::onInitDialog()
{
    cad::Dialog::onInitDialog();
    // Without a static control of this id in the dialog the pointer is null, and the dialog opens
    // without loading a picture.
    if (auto* picture = controlAs<cad::StaticText>(kSamplePicture))
        picture->loadImageFile(cad::fsPath(cad::resolvePath(SamplePicturePath())));
    return true;
}
