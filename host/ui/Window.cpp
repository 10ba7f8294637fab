#include "host/ui/Window.h"

namespace cad
{

Window::~Window() = default;

} // namespace cad
