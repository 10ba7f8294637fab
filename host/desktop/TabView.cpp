/*
 * Shows a tab control as a raised frame with a tab bar along its top. Clicks go to the control as
 * "page 0", "page 1" and so on; refreshState then makes the control's selection the current tab.
 */
#include "host/desktop/TabView.h"

#include "host/desktop/QtText.h"
#include "host/ui/TabControl.h"

#include <QtCore/QSignalBlocker>
#include <QtWidgets/QFrame>
#include <QtWidgets/QTabBar>

namespace cad {

TabView::TabView(Control& control, QWidget* parent, Act act) : ControlView(control, std::move(act))
{
    auto* frame = new QFrame(parent);
    frame->setFrameStyle(QFrame::StyledPanel | QFrame::Raised);
    frame_ = frame;
    tabs_ = new QTabBar(frame_);
    tabs_->setDrawBase(false);
    tabs_->move(0, 0);
    QObject::connect(tabs_, &QTabBar::tabBarClicked, tabs_, [this](int index) {
        // Qt reports -1 for a click beside the tabs.
        if (index >= 0)
            this->act(L"tab", L"page " + std::to_wstring(index));
    });
}

QWidget* TabView::widget() const { return frame_; }

int TabView::tabRowHeight() const { return tabs_->sizeHint().height(); }

void TabView::refreshState()
{
    const auto& tabs = static_cast<const TabControl&>(control());
    // Rebuilding the bar moves its current tab, and this keeps those signals from going out.
    const QSignalBlocker quiet(tabs_);
    std::vector<std::wstring> texts;
    for (int i = 0; i < tabs.itemCount(); ++i)
        texts.push_back(tabs.itemText(i));
    if (texts != shown_) {
        while (tabs_->count() > 0)
            tabs_->removeTab(0);
        for (const auto& t : texts)
            tabs_->addTab(qtText(t));
        shown_ = texts;
    }
    // No layout holds the bar, so its width is matched to the frame at each refresh.
    tabs_->resize(frame_->width(), tabs_->sizeHint().height());
    if (tabs_->currentIndex() != tabs.curSel())
        tabs_->setCurrentIndex(tabs.curSel());
}

} // namespace cad
