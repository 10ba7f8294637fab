#pragma once

// Classes of the shared library are exported whole, so other modules share
// their vtables and type information.
#define VRELCOMMONLIB_API __attribute__((visibility("default")))
