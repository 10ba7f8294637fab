#pragma once

#include <string>

// One row of Tbl_TxCableRltTer: a cable (by CoreId) ending at a terminal.
// Column names are the field names.
struct CBIMTxCableRltTer {
    std::wstring TerId;
    std::wstring CoreId;
};
