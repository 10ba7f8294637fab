#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/base/OrbitGadget.h"
#include "host/base/ObjectId.h"
#include "host/base/Status.h"
#include "host/geometry/Vector3d.h"
#include "host/graphics/Bitmap.h"
#include "host/graphics/gs/GsColor.h"
#include "host/ui/PreviewStatic.h"

#include <array>
#include <memory>

namespace cad {
class Database;
class GsClassFactory;
class GsManager;
class GsModel;
class GsView;
} // namespace cad

// A static control that shows the model space of a drawing through the
// host's graphics system: a device bound to the control, one view, a model
// for the drawing and one for the gadget, and the drawing's database when
// the control read it itself. The view is fitted to the drawing's extents
// with a margin of a tenth of their size on each side, seen from above (a
// plan) or, when the control follows the current view, from the direction
// and twist of the host's current view; it offers no zoom, pan or orbit. A
// control that serves the DWG picker is selected by a click and then shows a
// red frame until it is next painted, or at every paint while selected when
// the control keeps its frame.
//
// The control's client pixels are the device's picture after each paint,
// with the frame drawn over them while it shows.
class VRELCOMMONLIB_API CGsPreviewCtrl : public cad::PreviewStatic {
public:
    CGsPreviewCtrl();
    ~CGsPreviewCtrl() override;

    // Sets up the graphics objects once (a second call does nothing); with
    // create, a model of the control's own for the drawing. The instance is
    // not used.
    void Init(const void* instance, bool create);
    // The model space of a drawing file; nothing for a null path or a file
    // that cannot be read (a black preview, no message).
    void SetDwgFile(const wchar_t* path);
    // Takes the database over and shows its model space.
    void SetDatabase(std::unique_ptr<cad::Database> database);
    // Copies a block definition of the working drawing into a drawing of
    // the control's own and shows that; when the copy fails the picture
    // stays.
    void SetBlock(cad::ObjectId blockId);
    // Shows drawings in the caller's model, which the control does not own.
    void setModel(cad::GsModel* model);
    // Empties the view and destroys the drawing model, whoever made it.
    void erasePreview();
    // Releases the graphics objects and the database.
    void clearAll();

    cad::GsView* view() const { return m_pView; }
    cad::GsModel* model() const { return m_pModel; }
    cad::Database* database() const { return m_pDb.get(); }

    // Redraws without a frame, then frames the control when selected.
    void SetSelected(bool selected);
    bool IsSelected() const { return m_bSelected; }
    void SetIsForSelectDwgFileDlg(bool isForPicker) { m_bIsForSelectDwgFileDlg = isForPicker; }
    // Options, set before the first drawing is shown: look from the host's
    // current view direction and twist instead of from above; draw the red
    // frame again at every paint while selected.
    void SetFollowsCurrentView(bool follows) { m_bFollowsCurrentView = follows; }
    void SetKeepsFrame(bool keeps) { m_bKeepsFrame = keeps; }
    // A copy of the client pixels.
    cad::Bitmap GetBitmap() const { return m_clientPixels; }

    // The colours of the colour indexes the control gives its device.
    static const std::array<cad::GsColor, 256>& PaletteTable();

    void onPaint() override;
    void onSize(int width, int height) override;
    void onLButtonDown(cad::UiPoint point) override;
    bool onMouseWheel(int delta, cad::UiPoint point) override;

private:
    // The red frame over the picture, on the window's own picture as well.
    void DrawFrame();

    // Puts a block of the database into the view, fitted to model space;
    // noDatabase without a database, else the status of a failing call.
    cad::Status InitDrawingControl(const wchar_t* blockName);
    void FitViewToModelSpace();
    // The direction and twist the drawing is seen from: the current view's
    // or a plan's.
    void ViewDirection(cad::Vector3d& direction, double& twist) const;
    void SetBlackBackground();

    cad::GsManager* m_pManager = nullptr;
    cad::GsClassFactory* m_pFactory = nullptr;
    cad::GsView* m_pView = nullptr;
    cad::GsModel* m_pModel = nullptr;
    cad::GsModel* m_pGadgetModel = nullptr;
    OrbitGadget m_gadget;
    bool m_bModelCreated = false;
    std::unique_ptr<cad::Database> m_pDb;
    bool m_bSelected = false;
    bool m_bIsForSelectDwgFileDlg = false;
    bool m_bFollowsCurrentView = false;
    bool m_bKeepsFrame = false;
    cad::Bitmap m_clientPixels;
};
