#pragma once

#include <string>

namespace cad {
class Document;
class StatusBar;
class StatusPane;
} // namespace cad

// The scale pane of each drawing's status bar: "比例1:N" with the drawing's
// information scale, "未设置绘图比例" while it has none. The module adds one
// to every drawing while it is loaded.
class CStatusBarUtil {
public:
    CStatusBarUtil() = default;
    virtual ~CStatusBarUtil();

    // Adds a scale pane (tool tip "设置图形比例", pop-out style) and shows
    // the drawing's scale on it.
    static void AddDwgScalePane(cad::Document* pDoc);
    // Shows the drawing's scale on its scale pane; nothing without one.
    static void UpdateDwgScalePane(cad::Document* pDoc);
    // Takes the module's scale panes off the drawing's bar and deletes them;
    // panes of other modules stay theirs.
    static void RemoveAllPanes(cad::Document* pDoc);

    // The pane's text for a scale: "比例1:N", or "未设置绘图比例" for 0.
    static std::wstring ScaleText(int nInfoScale);
    // Puts a scale on a pane of the bar, wide enough for its text.
    static void ShowScale(cad::StatusPane& pane, cad::StatusBar& bar, int nInfoScale);

    // ACSB_POPOUT.
    static constexpr int kPopOutStyle = 2;
};
