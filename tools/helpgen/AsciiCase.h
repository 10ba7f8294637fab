#pragma once

#include <string>

// Command names compare as the host compares them: ASCII letters without
// case. The help page's anchors are the upper-cased global names.
class AsciiCase {
public:
    static std::string upper(std::string text);
};
