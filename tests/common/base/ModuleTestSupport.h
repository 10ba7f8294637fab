#pragma once

#include "host/platform/ComError.h"

#include "ScriptedUi.h"

#include <cstdint>
#include <string>
#include <vector>

// The code of the cad::ComError a call throws, 0 when it throws none.
template <typename Call>
std::int32_t ComErrorCodeOf(Call&& call)
{
    try {
        call();
    } catch (const cad::ComError& e) {
        return e.code();
    }
    return 0;
}
