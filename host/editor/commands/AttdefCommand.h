#pragma once

namespace cad {

// -ATTDEF: an attribute definition (modes, tag, prompt, default value,
// then placed as a text).
class AttdefCommand {
public:
    static void run();
};

} // namespace cad
