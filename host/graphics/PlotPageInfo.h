#pragma once

#include "host/CadApi.h"

#include <cstddef>

namespace cad {

// What the plot engine reports about a page once it is drawn.
class CAD_API PlotPageInfo {
public:
    std::size_t entityCount() const { return entities_; }
    void setEntityCount(std::size_t count) { entities_ = count; }

private:
    std::size_t entities_ = 0;
};

} // namespace cad
