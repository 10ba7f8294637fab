#pragma once

#include "common/VrelCommonLibExport.h"
#include "common/base/OrbitGadget.h"
#include "host/base/Status.h"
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
// the control read it itself. The view is a plan of the drawing's extents
// with a margin of a tenth of their size on each side; it offers no zoom,
// pan or orbit. A control that serves the DWG picker is selected by a click
// and then shows a red frame until it is next painted.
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
    // A copy of the client pixels.
    cad::Bitmap GetBitmap() const { return m_clientPixels; }

    // The colours of the colour indexes the control gives its device.
    static const std::array<cad::GsColor, 256>& PaletteTable();

    void onPaint() override;
    void onSize(int width, int height) override;
    void onLButtonDown(cad::UiPoint point) override;
    bool onMouseWheel(int delta, cad::UiPoint point) override;

protected:
    // The red frame over the picture, on the window's own picture as well.
    void DrawFrame();

private:
    // Puts a block of the database into the view, fitted to model space;
    // noDatabase without a database, else the status of a failing call.
    cad::Status InitDrawingControl(const wchar_t* blockName);
    void FitViewToModelSpace();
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
    cad::Bitmap m_clientPixels;
};
