#pragma once

#include <cstdint>

namespace cad {

// Field and parameter types, with the numbers of the original's data-access
// layer (so a type stored or compared as a number keeps its value).
enum class DataType : int32_t {
    empty = 0,
    smallInt = 2,
    integer = 3,
    singleFloat = 4,
    doubleFloat = 5,
    date = 7,
    bstr = 8,
    boolean = 11,
    decimal = 14,
    tinyInt = 16,
    unsignedTinyInt = 17,
    bigInt = 20,
    guid = 72,
    binary = 128,
    fixedChar = 129,
    fixedWChar = 130,
    numeric = 131,
    dbDate = 133,
    dbTime = 134,
    dbTimeStamp = 135,
    varChar = 200,
    longVarChar = 201,
    varWChar = 202,
    longVarWChar = 203,
    varBinary = 204,
    longVarBinary = 205,
};

} // namespace cad
