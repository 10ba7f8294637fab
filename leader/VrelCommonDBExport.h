#pragma once

// What the leader module exports (the leader entity and its utility) is
// exported whole, so other modules share the vtables and type information.
#define VRELCOMMONDB_API __attribute__((visibility("default")))
