#pragma once

#include "host/CadApi.h"
#include "host/ui/MinMaxInfo.h"
#include "host/ui/Notification.h"
#include "host/ui/SizeKind.h"
#include "host/ui/UiMessage.h"
#include "host/ui/UiRect.h"
#include "host/ui/Window.h"
#include "host/ui/WindowPlacement.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace cad {

class CellCanvas;
class Control;
class DataExchange;
struct DialogTemplate;

// A headless dialog built from a dialog resource. The system's dialog
// classes derive from it and override the on... operations; a UiDriver
// presents it (script, terminal) and feeds the user's input to its controls.
class CAD_API Dialog : public Window {
public:
    // Results and standard command ids.
    static constexpr int kOk = 1, kCancel = 2, kAbort = 3, kRetry = 4, kIgnore = 5, kYes = 6, kNo = 7;
    // The host's keep-focus message.
    static constexpr int kKeepFocusMessage = 0x7101;

    explicit Dialog(int resourceId, Dialog* parent = nullptr);
    virtual ~Dialog();
    Dialog(const Dialog&) = delete;
    Dialog& operator=(const Dialog&) = delete;

    int resourceId() const { return resourceId_; }
    // The dynamic class name ("CSelectDwgDlg"), unless set.
    std::wstring className() const;
    void setClassName(const std::wstring& name) { className_ = name; }
    std::wstring caption() const { return caption_; }
    void setCaption(const std::wstring& caption) { caption_ = caption; }
    Dialog* parent() const { return parent_; }
    UiRect clientRect() const { return {0, 0, width_, height_}; }

    // The window: a frame (a sizing border on every side and the caption
    // above the client area) around the client area, in screen pixels. A
    // child dialog (a tab page) has no frame and lies in its parent's
    // client pixels. A new dialog is centred on the screen.
    UiRect windowRect() const { return window_; }
    UiPoint clientToScreen(UiPoint point) const;
    UiPoint screenToClient(UiPoint point) const;
    // Moves and sizes the window; onSize follows when the size changes.
    void setWindowPos(const UiRect& window);
    // Resizes the client area, the window's top-left corner staying.
    void resize(int width, int height);
    // Shows, hides, minimizes, maximizes or restores the window (a show
    // command of sw); true when it was visible before. Other top-level
    // dialogs hear SizeKind::maxHide when one is maximized and
    // SizeKind::maxShow when it is no longer.
    bool showWindow(int command);
    bool isZoomed() const { return state_ == State::maximized; }
    bool isIconic() const { return state_ == State::minimized; }
    WindowPlacement windowPlacement() const;
    // Takes the normal rectangle, the flags and the show command.
    bool setWindowPlacement(const WindowPlacement& placement);
    // The sizes the window may take: the defaults of a window with this
    // frame, then onGetMinMaxInfo.
    MinMaxInfo minMaxInfo();
    // The user drags the frame until the client area is width x height,
    // as far as the tracking sizes let it; false (nothing changes) unless
    // the window is in its normal state.
    bool trackSize(int width, int height);
    // What lies at a screen point: onNcHitTest's answer (an ht code).
    int ncHitTest(UiPoint screenPoint);

    // Painting. Areas to draw again join the update rectangle (client
    // pixels); painting clears it. The model always paints the background
    // of what it draws again.
    void invalidate();
    void invalidateRect(const UiRect& rect);
    UiRect updateRect() const { return update_; }
    // Paints the dialog's own drawing: onPaint draws into the canvas.
    void paint(CellCanvas& canvas);

    // Modal run: the result (kOk, kCancel or another id), -1 when the
    // resource is missing.
    int doModal();
    // Modeless: builds the dialog and runs onInitDialog; shown when the
    // resource has the "visible" style or when show(true) is called (the
    // driver hears of each show after it was hidden: UiDriver::dialogShown).
    bool create(Dialog* parent = nullptr);
    void show(bool visible);
    bool isVisible() const { return visible_; }
    // Shows an open modeless dialog in front of the others: it becomes the
    // most recent of openDialogs(), which script blocks try first.
    void bringToFront();
    // Ends a modeless dialog: onDestroy, then postNcDestroy (where a
    // self-deleting dialog deletes itself).
    void destroy();
    bool isOpen() const { return open_; }
    bool isModal() const { return modal_; }
    // Ends a modal run with a result; hides a modeless dialog.
    void endDialog(int result);
    bool isEnded() const { return ended_; }
    int result() const { return result_; }

    // Overridables, as a dialog class defines them.
    virtual bool onInitDialog();
    virtual void doDataExchange(DataExchange& dx);
    virtual void onOK();
    virtual void onCancel();
    // Every notification and command; the base runs the bound handler, or
    // for ids kOk and kCancel clicked, onOK and onCancel.
    virtual void onNotify(Notification& n);
    // Raw input before the target control; true when handled.
    virtual bool preTranslateMessage(UiMessage& message);
    virtual void onSize(SizeKind kind, int width, int height);
    // The sizes asked before the window is sized or maximized; the record
    // holds the defaults.
    virtual void onGetMinMaxInfo(MinMaxInfo& info);
    // Where a screen point lies (an ht code); the base answers from the
    // frame: client, caption, the sizing edges and corners, nowhere.
    virtual int onNcHitTest(UiPoint screenPoint);
    // Draws over the controls' background (client pixels); the base draws
    // nothing.
    virtual void onPaint(CellCanvas& canvas);
    virtual void onDestroy();
    virtual void postNcDestroy();
    virtual void onTimer(int timerId);
    // The keep-focus query; true keeps the focus in the dialog.
    virtual bool onKeepFocus();
    // Tab pages: activation and the question before another tab is chosen.
    virtual void onTabActivation(bool active);
    virtual bool onTabChanging();

    // Handlers per control id and event (a message map).
    using Handler = std::function<void(Notification&)>;
    void bind(int id, UiEvent event, Handler handler);
    void bindRange(int firstId, int lastId, UiEvent event, Handler handler);
    void bindClicked(int id, std::function<void()> handler);
    void bindCommand(int id, std::function<void()> handler);
    // Whether a handler is bound for the control's event.
    bool isBound(int id, UiEvent event) const;
    // Delivers a notification (guarded: an exception in a handler is
    // printed and does not leave the dialog).
    void dispatch(Notification& n);
    // A command as from a menu or a posted command message.
    void sendCommand(int id);
    // A button pressed without the mouse (Return, Escape, a driver's
    // default): the dialog hears "clicked" for that id.
    void pressButton(int id);
    // Input from a driver: preTranslateMessage first, then the control.
    bool deliver(UiMessage message);

    // Data exchange between members and controls (false when refused).
    bool updateData(bool saveAndValidate = true);

    // Controls.
    Control* control(int id) const;
    template <class T>
    T* controlAs(int id) const { return dynamic_cast<T*>(control(id)); }
    std::vector<Control*> controls() const;
    // A control created at run time, owned by the dialog or by the caller.
    Control* addControl(std::unique_ptr<Control> control, int id, const UiRect& rect);
    Control* addControl(Control& member, int id, const UiRect& rect);
    // Puts a member object in the place of the resource control of that id.
    bool bindControl(int id, Control& member);
    bool removeControl(int id);
    // Called by a member control that is destroyed before its dialog.
    void forgetControl(Control* control);
    Control* controlBefore(const Control* control) const;
    std::vector<int> radioGroup(int id) const;
    void checkRadio(int id);

    std::wstring itemText(int id) const;
    bool setItemText(int id, const std::wstring& text);
    int isChecked(int id) const;
    void checkButton(int id, int state);
    void enableItem(int id, bool enabled);
    void showItem(int id, bool visible);
    int focusId() const { return focusId_; }
    bool setFocus(int id);
    // The button with the "default" style, else kOk.
    int defaultButtonId() const;

    // Tab dialogs: a page is created from its resource as a child of this
    // dialog and put on the tab control.
    bool addTab(int tabControlId, int index, const std::wstring& text, int pageResourceId, Dialog& page);
    int activeTab(int tabControlId) const;
    bool setActiveTab(int tabControlId, int index);
    const std::vector<Dialog*>& children() const { return children_; }
    // A page or another child window, shown with its parent.
    bool isChild() const { return child_; }

    // Hiding for input in the drawing: the dialog hides while a handler
    // lets the editor prompt, and shows again when it completes.
    void beginEditorCommand();
    void completeEditorCommand(bool restoreDialog = true);
    void cancelEditorCommand() { completeEditorCommand(true); }
    bool isInEditorCommand() const { return inEditor_; }
    int editorHandOffs() const { return editorHandOffs_; }

    // Timers that fire during the script's waits.
    int setTimer(int timerId, int milliseconds);
    bool killTimer(int timerId);

    // Every dialog created and not yet ended or destroyed, in creation order.
    static std::vector<Dialog*> openDialogs();

private:
    struct Slot;
    enum class State { normal, minimized, maximized };
    bool build();
    UiSize frameSize() const;
    UiPoint clientOrigin() const;
    // Takes the window's new rectangle and state; onSize follows when the
    // client size or the state changed.
    void place(const UiRect& window, State state);
    void tellOthers(SizeKind kind);
    UiRect maximizedRect();
    void createControls(const DialogTemplate& t);
    void initialize();
    void close();
    // Tells the driver that a modeless dialog it knows shows again.
    void tellShown(bool wasVisible);
    Slot* slot(int id);
    const Slot* slot(int id) const;

    int resourceId_;
    Dialog* parent_;
    std::wstring className_;
    std::wstring caption_;
    int width_ = 0, height_ = 0;
    bool child_ = false;
    UiRect window_;
    UiRect normal_;
    State state_ = State::normal;
    int placementFlags_ = 0;
    UiRect update_;
    bool visible_ = false;
    // A modeless dialog the driver was told of (created): it hears when
    // the dialog shows again.
    bool announced_ = false;
    bool open_ = false;
    bool modal_ = false;
    bool ended_ = false;
    bool inEditor_ = false;
    int editorHandOffs_ = 0;
    int result_ = 0;
    int focusId_ = 0;
    std::vector<std::unique_ptr<Slot>> slots_;
    std::map<std::pair<int, UiEvent>, Handler> handlers_;
    std::vector<Dialog*> children_;
    std::vector<int> timers_;
};

} // namespace cad
