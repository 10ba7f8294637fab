#pragma once

#include "appcommon/CControlLayout.h"

#include "host/ui/Dialog.h"

#include <string>
#include <vector>

// A dialog whose controls follow its size. A derived dialog registers each
// control with two anchors (percentages of the client width and height);
// on every size change each control's corners keep their distances to
// their anchor points. The base draws a size grip in the bottom-right
// corner that sizes the window, keeps a minimum (and optionally a maximum)
// tracking size and maximized rectangle, and can keep the window's
// placement in the application profile.
//
// Derived dialogs register controls and turn placement saving on in their
// own onInitDialog, after this one's. Variants for tab sheets and pages
// keep the layout and override onInitDialog and onSize only.
class CResizableDialog : public cad::Dialog
{
public:
    static constexpr cad::UiSize AnchorNone{-1, -1};
    static constexpr cad::UiSize AnchorTopLeft{0, 0};
    static constexpr cad::UiSize AnchorTopCenter{50, 0};
    static constexpr cad::UiSize AnchorTopRight{100, 0};
    static constexpr cad::UiSize AnchorMiddleLeft{0, 50};
    static constexpr cad::UiSize AnchorMiddleCenter{50, 50};
    static constexpr cad::UiSize AnchorMiddleRight{100, 50};
    static constexpr cad::UiSize AnchorBottomLeft{0, 100};
    static constexpr cad::UiSize AnchorBottomCenter{50, 100};
    static constexpr cad::UiSize AnchorBottomRight{100, 100};

    explicit CResizableDialog(int dialogId, cad::Dialog* parent = nullptr);
    ~CResizableDialog() override;

    // Registers a control; without a second anchor both corners follow the
    // first. Margins are taken from the client size at registration.
    void AddControlLayout(cad::Control* control, const cad::UiSize& topLeft,
                          const cad::UiSize& bottomRight = AnchorNone);
    void AddControlLayout(int controlId, const cad::UiSize& topLeft, const cad::UiSize& bottomRight = AnchorNone);
    // Places every registered control for the current client size.
    void ArrangeControls();
    void ShowSizeGrip(bool show);
    void SetMinTrackSize(const cad::UiSize& size);
    void ResetMinTrackSize();
    void SetMaxTrackSize(const cad::UiSize& size);
    void ResetMaxTrackSize();
    void SetMaximizedRect(const cad::UiRect& rect);
    void ResetMaximizedRect();
    // Keeps the placement under the section and entry of the application
    // profile, restoring it at once: the window must exist.
    void EnablePlacementSaving(const wchar_t* section, const wchar_t* entry);
    void SavePlacement();
    void LoadPlacement();
    // The grip's place: the client area's bottom-right corner, the size of
    // the scroll bars' width and height.
    void UpdateGripRect();

    // The registered controls, in registration order.
    const std::vector<CControlLayout>& ControlLayouts() const { return m_layouts; }

    bool onInitDialog() override;
    void onSize(cad::SizeKind kind, int width, int height) override;
    void onGetMinMaxInfo(cad::MinMaxInfo& info) override;
    int onNcHitTest(cad::UiPoint screenPoint) override;
    void onPaint(cad::CellCanvas& canvas) override;
    void onDestroy() override;

protected:
    bool IsLayoutReady() const { return m_bLayoutReady; }
    void SetLayoutReady() { m_bLayoutReady = true; }

private:
    bool m_bShowGrip = true;
    bool m_bUseMaxTrack = false;
    bool m_bUseMinTrack = true;
    bool m_bUseMaxRect = false;
    bool m_bEnableSaveRestore = false;
    std::wstring m_strSection;
    std::wstring m_strEntry;
    bool m_bLayoutReady = false;
    cad::UiSize m_szGripSize;
    cad::UiRect m_rcGripRect;
    cad::UiSize m_szMinTrackSize;
    cad::UiSize m_szMaxTrackSize;
    cad::UiPoint m_ptMaxPos;
    cad::UiSize m_szMaxSize;
    std::vector<CControlLayout> m_layouts;
};
