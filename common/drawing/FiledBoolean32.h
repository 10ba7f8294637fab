#pragma once

// A flag filed as a 32-bit boolean item (writeBoolean) rather than as the
// one-byte item a plain bool field walks as; records that filed their flags
// that way keep doing so. Bool is `bool` for the reader's walk and
// `const bool` for the writer's.
template <class Bool> struct FiledBoolean32 {
    Bool& value;
};

template <class Bool> FiledBoolean32(Bool&) -> FiledBoolean32<Bool>;
