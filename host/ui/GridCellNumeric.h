#pragma once

#include "host/ui/GridCell.h"

namespace cad {

// A cell whose editor takes digits only.
class CAD_API GridCellNumeric : public GridCell {
public:
    bool validateEdit(const std::wstring& text) const override;
};

} // namespace cad
