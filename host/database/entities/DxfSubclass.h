#pragma once

namespace cad {

// A subclass marker (group 100) in an entity's list of drawing-file fields:
// written before the fields of the subclass; readers pass markers over, so
// that files without them read too.
struct DxfSubclass {
    const wchar_t* name;
};

} // namespace cad
