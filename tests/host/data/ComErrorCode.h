#pragma once

#include "host/platform/ComError.h"

#include <cstdint>

// The code of the cad::ComError a call throws, 0 when it throws none.
template <typename Call>
int32_t comErrorCode(Call&& call)
{
    try {
        call();
    } catch (const cad::ComError& e) {
        return e.code();
    }
    return 0;
}
