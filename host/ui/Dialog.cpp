#include "host/ui/Dialog.h"

#include "host/ui/Button.h"
#include "host/ui/CellCanvas.h"
#include "host/ui/ColorComboBox.h"
#include "host/ui/ComboBox.h"
#include "host/ui/Control.h"
#include "host/ui/DataExchange.h"
#include "host/ui/DialogUnits.h"
#include "host/ui/EditBox.h"
#include "host/ui/Grid.h"
#include "host/ui/Keys.h"
#include "host/ui/ListBox.h"
#include "host/ui/ListView.h"
#include "host/ui/PreviewStatic.h"
#include "host/ui/ProgressBar.h"
#include "host/ui/Resources.h"
#include "host/ui/ScrollBar.h"
#include "host/ui/SpinButton.h"
#include "host/ui/SystemMetrics.h"
#include "host/ui/TabControl.h"
#include "host/ui/Timers.h"
#include "host/ui/TreeView.h"
#include "host/ui/HitTest.h"
#include "host/ui/UiDriver.h"
#include "host/platform/CodePage.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <typeinfo>
#include <utility>

namespace cad {

struct Dialog::Slot {
    Control* control = nullptr;
    std::unique_ptr<Control> owned;
    ControlTemplate resource;
};

namespace {

std::vector<Dialog*>& liveDialogs()
{
    static std::vector<Dialog*> dialogs;
    return dialogs;
}

std::unique_ptr<Control> makeControl(ControlKind kind)
{
    switch (kind) {
    case ControlKind::edit: return std::make_unique<EditBox>();
    case ControlKind::button:
    case ControlKind::checkBox:
    case ControlKind::radio: return std::make_unique<Button>(kind);
    case ControlKind::comboBox: return std::make_unique<ComboBox>();
    case ControlKind::listBox: return std::make_unique<ListBox>();
    case ControlKind::listView: return std::make_unique<ListView>();
    case ControlKind::tree: return std::make_unique<TreeView>();
    case ControlKind::tab: return std::make_unique<TabControl>();
    case ControlKind::spin: return std::make_unique<SpinButton>();
    case ControlKind::progress: return std::make_unique<ProgressBar>();
    case ControlKind::colorCombo: return std::make_unique<ColorComboBox>();
    case ControlKind::preview: return std::make_unique<PreviewStatic>();
    case ControlKind::grid: return std::make_unique<Grid>();
    case ControlKind::scrollBar: return std::make_unique<ScrollBar>();
    default: return std::make_unique<StaticText>(kind);
    }
}

// Exceptions never leave a handler: the text goes to standard error.
template <class F>
bool guarded(const Dialog& dialog, const char* where, F&& f)
{
    try {
        f();
        return true;
    } catch (const std::exception& e) {
        std::cerr << "dialog " << dialog.resourceId() << ": exception in " << where << ": " << e.what() << "\n";
    } catch (...) {
        std::cerr << "dialog " << dialog.resourceId() << ": unknown exception in " << where << "\n";
    }
    return false;
}

} // namespace

Dialog::Dialog(int resourceId, Dialog* parent) : resourceId_(resourceId), parent_(parent) {}

Dialog::~Dialog()
{
    Timers::instance().killAll(this);
    std::erase(liveDialogs(), this);
    if (parent_)
        std::erase(parent_->children_, this);
    // Member controls have left already (see forgetControl); owned ones go
    // with their slots and must not call back.
    for (auto& s : slots_)
        s->control->attachTo(nullptr);
}

void Dialog::forgetControl(Control* control)
{
    std::erase_if(slots_, [&](const auto& s) { return s->control == control && !s->owned; });
    if (focusId_ != 0 && !this->control(focusId_))
        focusId_ = 0;
}

std::wstring Dialog::className() const
{
    if (!className_.empty())
        return className_;
    int status = 0;
    char* name = abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status);
    const std::wstring result = status == 0 && name ? fromUtf8(name) : fromUtf8(typeid(*this).name());
    std::free(name);
    return result;
}

UiSize Dialog::frameSize() const
{
    if (child_)
        return {};
    const int border = SystemMetrics::get(SystemMetric::sizeFrameWidth);
    const int borderY = SystemMetrics::get(SystemMetric::sizeFrameHeight);
    return {2 * border, 2 * borderY + SystemMetrics::get(SystemMetric::captionHeight)};
}

UiPoint Dialog::clientOrigin() const
{
    if (child_)
        return {window_.left, window_.top};
    return {window_.left + SystemMetrics::get(SystemMetric::sizeFrameWidth),
            window_.top + SystemMetrics::get(SystemMetric::sizeFrameHeight) +
                SystemMetrics::get(SystemMetric::captionHeight)};
}

UiPoint Dialog::clientToScreen(UiPoint point) const
{
    const UiPoint origin = clientOrigin();
    return {point.x + origin.x, point.y + origin.y};
}

UiPoint Dialog::screenToClient(UiPoint point) const
{
    const UiPoint origin = clientOrigin();
    return {point.x - origin.x, point.y - origin.y};
}

void Dialog::place(const UiRect& window, State state)
{
    const UiSize frame = frameSize();
    const int width = state == State::minimized ? 0 : std::max(window.width() - frame.width, 0);
    const int height = state == State::minimized ? 0 : std::max(window.height() - frame.height, 0);
    const bool changed = width != width_ || height != height_ || state != state_;
    window_ = window;
    if (state == State::normal)
        normal_ = window;
    state_ = state;
    width_ = width;
    height_ = height;
    if (!changed)
        return;
    const SizeKind kind = state == State::minimized   ? SizeKind::minimized
                          : state == State::maximized ? SizeKind::maximized
                                                      : SizeKind::restored;
    guarded(*this, "onSize", [&] { onSize(kind, width, height); });
}

void Dialog::tellOthers(SizeKind kind)
{
    for (Dialog* other : liveDialogs())
        if (other != this && !other->child_)
            guarded(*other, "onSize", [&] { other->onSize(kind, other->width_, other->height_); });
}

void Dialog::setWindowPos(const UiRect& window) { place(window, state_); }

void Dialog::resize(int width, int height)
{
    const UiSize frame = frameSize();
    setWindowPos({window_.left, window_.top, window_.left + width + frame.width, window_.top + height + frame.height});
}

UiRect Dialog::maximizedRect()
{
    const MinMaxInfo info = minMaxInfo();
    const int w = std::max(std::min(info.maxSize.width, info.maxTrackSize.width), info.minTrackSize.width);
    const int h = std::max(std::min(info.maxSize.height, info.maxTrackSize.height), info.minTrackSize.height);
    return {info.maxPosition.x, info.maxPosition.y, info.maxPosition.x + w, info.maxPosition.y + h};
}

bool Dialog::showWindow(int command)
{
    const bool wasVisible = visible_;
    visible_ = command != sw::hide;
    const State before = state_;
    switch (command) {
    case sw::showNormal:
    case sw::showNoActivate: place(normal_, State::normal); break;
    case sw::restore:
        if (state_ == State::minimized && (placementFlags_ & WindowPlacement::kRestoreToMaximized))
            place(maximizedRect(), State::maximized);
        else
            place(normal_, State::normal);
        break;
    case sw::showMinimized:
    case sw::minimize:
    case sw::showMinNoActive:
        if (state_ == State::maximized)
            placementFlags_ |= WindowPlacement::kRestoreToMaximized;
        else if (state_ == State::normal)
            placementFlags_ &= ~WindowPlacement::kRestoreToMaximized;
        // Minimized windows park far outside the screen.
        place({-32000, -32000, -32000, -32000}, State::minimized);
        break;
    case sw::showMaximized: place(maximizedRect(), State::maximized); break;
    default: break;
    }
    if (before != State::maximized && state_ == State::maximized)
        tellOthers(SizeKind::maxHide);
    else if (before == State::maximized && state_ != State::maximized)
        tellOthers(SizeKind::maxShow);
    tellShown(wasVisible);
    return wasVisible;
}

WindowPlacement Dialog::windowPlacement() const
{
    WindowPlacement p;
    p.flags = placementFlags_;
    p.showCommand = state_ == State::maximized   ? sw::showMaximized
                    : state_ == State::minimized ? sw::showMinimized
                                                 : sw::showNormal;
    p.normalPosition = normal_;
    return p;
}

bool Dialog::setWindowPlacement(const WindowPlacement& placement)
{
    normal_ = placement.normalPosition;
    switch (placement.showCommand) {
    case sw::showMaximized:
    case sw::showMinimized:
    case sw::minimize:
    case sw::showMinNoActive:
    case sw::showNormal:
    case sw::showNoActivate: showWindow(placement.showCommand); break;
    case sw::restore: showWindow(sw::showNormal); break;
    default:
        // Hide and plain show keep the state; a normal window takes the rectangle.
        if (state_ == State::normal)
            place(normal_, State::normal);
        tellShown(std::exchange(visible_, placement.showCommand != sw::hide));
        break;
    }
    placementFlags_ = placement.flags;
    return true;
}

MinMaxInfo Dialog::minMaxInfo()
{
    // A maximized window's border lies just outside the screen.
    const int border = child_ ? 0 : SystemMetrics::get(SystemMetric::sizeFrameWidth);
    const int borderY = child_ ? 0 : SystemMetrics::get(SystemMetric::sizeFrameHeight);
    MinMaxInfo info;
    info.maxPosition = {-border, -borderY};
    info.maxSize = {SystemMetrics::get(SystemMetric::screenWidth) + 2 * border,
                    SystemMetrics::get(SystemMetric::screenHeight) + 2 * borderY};
    info.minTrackSize = {SystemMetrics::get(SystemMetric::minTrackWidth),
                         SystemMetrics::get(SystemMetric::minTrackHeight)};
    info.maxTrackSize = info.maxSize;
    guarded(*this, "onGetMinMaxInfo", [&] { onGetMinMaxInfo(info); });
    return info;
}

bool Dialog::trackSize(int width, int height)
{
    if (state_ != State::normal)
        return false;
    const MinMaxInfo info = minMaxInfo();
    const UiSize frame = frameSize();
    const int w = std::clamp(width + frame.width, info.minTrackSize.width,
                             std::max(info.maxTrackSize.width, info.minTrackSize.width));
    const int h = std::clamp(height + frame.height, info.minTrackSize.height,
                             std::max(info.maxTrackSize.height, info.minTrackSize.height));
    setWindowPos({window_.left, window_.top, window_.left + w, window_.top + h});
    return true;
}

int Dialog::ncHitTest(UiPoint screenPoint)
{
    int code = ht::nowhere;
    guarded(*this, "onNcHitTest", [&] { code = onNcHitTest(screenPoint); });
    return code;
}

// Every run starts from the resource, as a new window would: controls,
// pages and caption are made afresh (member controls bind again in the
// data exchange of onInitDialog).
bool Dialog::build()
{
    const DialogTemplate* t = Resources::instance().dialog(resourceId_);
    if (!t) {
        std::cerr << "dialog " << resourceId_ << ": no such dialog resource\n";
        return false;
    }
    for (auto& s : slots_)
        s->control->attachTo(nullptr);
    slots_.clear();
    children_.clear();
    focusId_ = 0;
    const DialogUnits units(t->fontSize);
    caption_ = t->caption;
    child_ = t->hasStyle(L"child");
    width_ = units.toPixelsX(t->width);
    height_ = units.toPixelsY(t->height);
    state_ = State::normal;
    placementFlags_ = 0;
    const UiSize frame = frameSize();
    const UiSize size{width_ + frame.width, height_ + frame.height};
    const int screenW = SystemMetrics::get(SystemMetric::screenWidth);
    const int screenH = SystemMetrics::get(SystemMetric::screenHeight);
    const UiPoint at = child_ ? UiPoint{} : UiPoint{(screenW - size.width) / 2, (screenH - size.height) / 2};
    window_ = normal_ = {at.x, at.y, at.x + size.width, at.y + size.height};
    createControls(*t);
    return true;
}

void Dialog::createControls(const DialogTemplate& t)
{
    const DialogUnits units(t.fontSize);
    for (const auto& ct : t.controls) {
        auto s = std::make_unique<Slot>();
        s->resource = ct;
        s->owned = makeControl(ct.kind);
        s->owned->applyTemplate(ct, units.toPixels(ct.x, ct.y, ct.width, ct.height));
        s->owned->attachTo(this);
        s->control = s->owned.get();
        slots_.push_back(std::move(s));
    }
}

void Dialog::initialize()
{
    open_ = true;
    ended_ = false;
    result_ = 0;
    std::erase(liveDialogs(), this);
    liveDialogs().push_back(this);
    bool init = true;
    guarded(*this, "onInitDialog", [&] { init = onInitDialog(); });
    if (init && focusId_ == 0)
        for (const auto& s : slots_)
            if (s->control->isVisible() && s->control->isEnabled() && s->control->hasStyle(L"tabstop")) {
                focusId_ = s->control->id();
                break;
            }
}

int Dialog::doModal()
{
    if (!build())
        return -1;
    modal_ = true;
    visible_ = true;
    initialize();
    if (!ended_)
        UiDriver::current().runModal(*this);
    if (!ended_)
        endDialog(kCancel);
    close();
    return result_;
}

bool Dialog::create(Dialog* parent)
{
    if (parent)
        parent_ = parent;
    if (!build())
        return false;
    modal_ = false;
    const DialogTemplate* t = Resources::instance().dialog(resourceId_);
    visible_ = t && t->hasStyle(L"visible");
    initialize();
    // Pages and other child windows are shown with their parent.
    if (!(t && t->hasStyle(L"child"))) {
        UiDriver::current().dialogCreated(*this);
        announced_ = true;
    }
    return true;
}

void Dialog::show(bool visible)
{
    const bool wasVisible = std::exchange(visible_, visible);
    tellShown(wasVisible);
}

void Dialog::tellShown(bool wasVisible)
{
    if (announced_ && open_ && !modal_ && visible_ && !wasVisible)
        UiDriver::current().dialogShown(*this);
}

void Dialog::bringToFront()
{
    if (!open_ || modal_)
        return;
    visible_ = true;
    std::erase(liveDialogs(), this);
    liveDialogs().push_back(this);
    UiDriver::current().dialogRaised(*this);
}

void Dialog::destroy()
{
    if (!open_)
        return;
    close();
    guarded(*this, "postNcDestroy", [&] { postNcDestroy(); });
}

void Dialog::close()
{
    for (Dialog* child : children_)
        if (child->isOpen())
            child->close();
    guarded(*this, "onDestroy", [&] { onDestroy(); });
    Timers::instance().killAll(this);
    open_ = false;
    visible_ = false;
    announced_ = false;
    std::erase(liveDialogs(), this);
}

void Dialog::endDialog(int result)
{
    result_ = result;
    if (modal_)
        ended_ = true;
    else
        visible_ = false;
}

bool Dialog::onInitDialog()
{
    updateData(false);
    return true;
}

void Dialog::doDataExchange(DataExchange&) {}

void Dialog::onOK()
{
    if (updateData(true))
        endDialog(kOk);
}

void Dialog::onCancel() { endDialog(kCancel); }

void Dialog::onNotify(Notification& n)
{
    if (const auto it = handlers_.find({n.controlId, n.event}); it != handlers_.end()) {
        it->second(n);
        return;
    }
    const bool press = n.event == UiEvent::clicked || n.event == UiEvent::command;
    if (press && n.controlId == kOk)
        onOK();
    else if (press && n.controlId == kCancel)
        onCancel();
}

bool Dialog::preTranslateMessage(UiMessage&) { return false; }
void Dialog::onSize(SizeKind, int, int) {}
void Dialog::onGetMinMaxInfo(MinMaxInfo&) {}
void Dialog::onPaint(CellCanvas&) {}

void Dialog::invalidate() { invalidateRect(clientRect()); }

void Dialog::invalidateRect(const UiRect& rect)
{
    if (rect.isEmpty())
        return;
    update_ = update_.isEmpty() ? rect
                                : UiRect{std::min(update_.left, rect.left), std::min(update_.top, rect.top),
                                         std::max(update_.right, rect.right), std::max(update_.bottom, rect.bottom)};
}

void Dialog::paint(CellCanvas& canvas)
{
    guarded(*this, "onPaint", [&] { onPaint(canvas); });
    for (Control* c : controls())
        if (c->isVisible())
            guarded(*this, "a control's painting", [&] { c->onPaintSelf(canvas); });
    update_ = {};
}

int Dialog::onNcHitTest(UiPoint p)
{
    if (!window_.contains(p))
        return ht::nowhere;
    const UiPoint origin = clientOrigin();
    if (UiRect{origin.x, origin.y, origin.x + width_, origin.y + height_}.contains(p))
        return ht::client;
    const int border = SystemMetrics::get(SystemMetric::sizeFrameWidth);
    const int borderY = SystemMetrics::get(SystemMetric::sizeFrameHeight);
    const bool left = p.x < window_.left + border, right = p.x >= window_.right - border;
    const bool top = p.y < window_.top + borderY, bottom = p.y >= window_.bottom - borderY;
    if (!left && !right && !top && !bottom)
        return ht::caption;
    // Only a window in its normal state can be sized by its frame.
    if (state_ != State::normal)
        return ht::border;
    if (top)
        return left ? ht::topLeft : right ? ht::topRight : ht::top;
    if (bottom)
        return left ? ht::bottomLeft : right ? ht::bottomRight : ht::bottom;
    return left ? ht::left : ht::right;
}
void Dialog::onDestroy() {}
void Dialog::postNcDestroy() {}
void Dialog::onTimer(int) {}
bool Dialog::onKeepFocus() { return false; }
void Dialog::onTabActivation(bool) {}
bool Dialog::onTabChanging() { return true; }

void Dialog::bind(int id, UiEvent event, Handler handler) { handlers_[{id, event}] = std::move(handler); }

void Dialog::bindRange(int firstId, int lastId, UiEvent event, Handler handler)
{
    for (int id = firstId; id <= lastId; ++id)
        handlers_[{id, event}] = handler;
}

void Dialog::bindClicked(int id, std::function<void()> handler)
{
    bind(id, UiEvent::clicked, [h = std::move(handler)](Notification&) { h(); });
}

bool Dialog::isBound(int id, UiEvent event) const { return handlers_.count({id, event}) != 0; }

void Dialog::bindCommand(int id, std::function<void()> handler)
{
    bind(id, UiEvent::command, [h = std::move(handler)](Notification&) { h(); });
}

void Dialog::dispatch(Notification& n)
{
    guarded(*this, "a handler", [&] { onNotify(n); });
}

void Dialog::sendCommand(int id)
{
    Notification n;
    n.controlId = id;
    n.event = UiEvent::command;
    dispatch(n);
}

void Dialog::pressButton(int id)
{
    Notification n;
    n.controlId = id;
    n.event = UiEvent::clicked;
    dispatch(n);
}

namespace {

// Controls that keep Return and Escape for themselves.
bool ownsDialogKeys(const Control& c)
{
    switch (c.kind()) {
    case ControlKind::grid:
    case ControlKind::tree:
    case ControlKind::listView:
    case ControlKind::listBox: return true;
    case ControlKind::edit: return c.hasStyle(L"multiline");
    default: return false;
    }
}

} // namespace

bool Dialog::deliver(UiMessage message)
{
    bool handled = false;
    guarded(*this, "preTranslateMessage", [&] { handled = preTranslateMessage(message); });
    if (handled)
        return true;
    Control* target = control(message.controlId);
    if (message.controlId != 0 && !target)
        return false;
    if (target && (!target->isEnabled() || !target->isVisible()))
        return false;
    if (!target && message.kind != UiMessageKind::keyDown)
        return false;
    guarded(*this, "a control handler", [&] {
        switch (message.kind) {
        case UiMessageKind::lButtonDown: target->onLButtonDown(message.point); break;
        case UiMessageKind::lButtonUp: target->onLButtonUp(message.point); break;
        case UiMessageKind::lButtonDblClk: target->onLButtonDblClk(message.point); break;
        case UiMessageKind::rButtonDown: target->onRButtonDown(message.point); break;
        case UiMessageKind::mouseWheel: target->onMouseWheel(message.wheelDelta, message.point); break;
        case UiMessageKind::mouseMove: target->onMouseMove(message.point); break;
        case UiMessageKind::keyDown:
            if (target)
                target->onKeyDown(message.key);
            if (target && ownsDialogKeys(*target))
                break;
            if (message.key == Keys::kReturn)
                pressButton(defaultButtonId());
            else if (message.key == Keys::kEscape)
                pressButton(kCancel);
            break;
        default: break;
        }
    });
    return true;
}

bool Dialog::updateData(bool saveAndValidate)
{
    DataExchange dx(*this, saveAndValidate);
    guarded(*this, "doDataExchange", [&] { doDataExchange(dx); });
    return !dx.failed();
}

Dialog::Slot* Dialog::slot(int id)
{
    for (auto& s : slots_)
        if (s->control->id() == id)
            return s.get();
    return nullptr;
}

const Dialog::Slot* Dialog::slot(int id) const { return const_cast<Dialog*>(this)->slot(id); }

Control* Dialog::control(int id) const
{
    const Slot* s = slot(id);
    return s ? s->control : nullptr;
}

std::vector<Control*> Dialog::controls() const
{
    std::vector<Control*> out;
    for (const auto& s : slots_)
        out.push_back(s->control);
    return out;
}

Control* Dialog::addControl(std::unique_ptr<Control> control, int id, const UiRect& rect)
{
    Control& c = *control;
    auto s = std::make_unique<Slot>();
    s->owned = std::move(control);
    slots_.push_back(std::move(s));
    slots_.back()->control = &c;
    c.setId(id);
    c.setRect(rect);
    c.attachTo(this);
    return &c;
}

Control* Dialog::addControl(Control& member, int id, const UiRect& rect)
{
    auto s = std::make_unique<Slot>();
    s->control = &member;
    slots_.push_back(std::move(s));
    member.setId(id);
    member.setRect(rect);
    member.attachTo(this);
    return &member;
}

bool Dialog::bindControl(int id, Control& member)
{
    Slot* s = slot(id);
    if (!s)
        return false;
    if (s->control == &member)
        return true;
    member.applyTemplate(s->resource, s->control->rect());
    member.show(s->control->isVisible());
    member.enable(s->control->isEnabled());
    member.setId(id);
    member.attachTo(this);
    s->control->attachTo(nullptr);
    s->control = &member;
    s->owned.reset();
    return true;
}

bool Dialog::removeControl(int id)
{
    const auto it = std::find_if(slots_.begin(), slots_.end(), [&](const auto& s) { return s->control->id() == id; });
    if (it == slots_.end())
        return false;
    (*it)->control->attachTo(nullptr);
    slots_.erase(it);
    return true;
}

Control* Dialog::controlBefore(const Control* control) const
{
    for (size_t i = 1; i < slots_.size(); ++i)
        if (slots_[i]->control == control)
            return slots_[i - 1]->control;
    return nullptr;
}

std::vector<int> Dialog::radioGroup(int id) const
{
    size_t at = 0;
    while (at < slots_.size() && slots_[at]->control->id() != id)
        ++at;
    if (at == slots_.size())
        return {};
    size_t first = at;
    while (first > 0 && !slots_[first]->control->hasStyle(L"group") &&
           slots_[first - 1]->control->kind() == ControlKind::radio)
        --first;
    std::vector<int> group;
    for (size_t i = first; i < slots_.size(); ++i) {
        const Control* c = slots_[i]->control;
        if (c->kind() != ControlKind::radio || (i > first && c->hasStyle(L"group")))
            break;
        group.push_back(c->id());
    }
    return group;
}

void Dialog::checkRadio(int id)
{
    for (int member : radioGroup(id))
        checkButton(member, member == id ? 1 : 0);
}

std::wstring Dialog::itemText(int id) const
{
    const Control* c = control(id);
    return c ? c->text() : std::wstring();
}

bool Dialog::setItemText(int id, const std::wstring& text)
{
    Control* c = control(id);
    return c && (c->setText(text), true);
}

int Dialog::isChecked(int id) const
{
    const auto* b = controlAs<Button>(id);
    return b ? b->check() : 0;
}

void Dialog::checkButton(int id, int state)
{
    if (auto* b = controlAs<Button>(id))
        b->setCheck(state);
}

void Dialog::enableItem(int id, bool enabled)
{
    if (Control* c = control(id))
        c->enable(enabled);
}

void Dialog::showItem(int id, bool visible)
{
    if (Control* c = control(id))
        c->show(visible);
}

bool Dialog::setFocus(int id)
{
    if (id == focusId_)
        return true;
    if (id != 0 && !control(id))
        return false;
    const int previous = focusId_;
    focusId_ = id;
    auto tell = [&](int controlId, UiEvent event) {
        Notification n;
        n.controlId = controlId;
        n.event = event;
        dispatch(n);
    };
    if (previous != 0)
        tell(previous, UiEvent::killFocus);
    if (id != 0)
        tell(id, UiEvent::setFocus);
    return true;
}

int Dialog::defaultButtonId() const
{
    for (const auto& s : slots_)
        if (s->control->kind() == ControlKind::button && s->control->hasStyle(L"default"))
            return s->control->id();
    return kOk;
}

bool Dialog::addTab(int tabControlId, int index, const std::wstring& text, int pageResourceId, Dialog& page)
{
    auto* tabs = controlAs<TabControl>(tabControlId);
    if (!tabs)
        return false;
    page.resourceId_ = pageResourceId;
    page.parent_ = this;
    if (!page.create(this))
        return false;
    children_.push_back(&page);
    tabs->insertItem(index, text, &page);
    return true;
}

int Dialog::activeTab(int tabControlId) const
{
    const auto* tabs = controlAs<TabControl>(tabControlId);
    return tabs ? tabs->curSel() : -1;
}

bool Dialog::setActiveTab(int tabControlId, int index)
{
    auto* tabs = controlAs<TabControl>(tabControlId);
    return tabs && index >= 0 && index < tabs->itemCount() && (tabs->setCurSel(index), true);
}

void Dialog::beginEditorCommand()
{
    inEditor_ = true;
    ++editorHandOffs_;
    visible_ = false;
}

void Dialog::completeEditorCommand(bool restoreDialog)
{
    inEditor_ = false;
    if (restoreDialog)
        visible_ = true;
}

int Dialog::setTimer(int timerId, int milliseconds)
{
    Timers::instance().set(this, timerId, milliseconds, [this, timerId] {
        guarded(*this, "onTimer", [&] { onTimer(timerId); });
    });
    return timerId;
}

bool Dialog::killTimer(int timerId) { return Timers::instance().kill(this, timerId); }

std::vector<Dialog*> Dialog::openDialogs() { return liveDialogs(); }

} // namespace cad
