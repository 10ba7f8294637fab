#include "host/ui/ApplicationFrame.h"

namespace cad
{

ApplicationFrame& ApplicationFrame::instance()
{
    static ApplicationFrame frame;
    return frame;
}

} // namespace cad
