#pragma once

// The entity classes are exported whole, so the design modules share their
// vtables and type information and call their constructors and accessors.
#define OSTRELWEAKCURRENTDB_API __attribute__((visibility("default")))
