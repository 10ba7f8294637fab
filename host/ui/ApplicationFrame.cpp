/*
 * Keeps the main window's caption in one shared frame and hands each new one to the current
 * driver.
 */
#include "host/ui/ApplicationFrame.h"

#include "host/ui/UiDriver.h"

namespace cad
{

ApplicationFrame& ApplicationFrame::instance()
{
    static ApplicationFrame frame;
    return frame;
}

void ApplicationFrame::setTitle(const std::wstring& title)
{
    title_ = title;
    UiDriver::current().frameTitleChanged(title_);
}

} // namespace cad
