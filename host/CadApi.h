#pragma once

// Symbols of the host library that modules and the program may use. The
// library is built with hidden visibility; only what carries CAD_API is seen.
#define CAD_API __attribute__((visibility("default")))
