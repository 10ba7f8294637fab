#pragma once

#include "main/topology/bim/CBimKnownKeys.h"

#include "common/base/CDbConnection.h"

#include <optional>

// A connection on the BIM connection text, opened when made and dropping
// the process-wide connection (with the statements prepared on it) when it
// goes. A failure to open has been shown by the wrapper; the statements on
// it then fail in their turn. While a batch of rows is written it keeps
// what the batch's writes tell of the tables' keys.
class CBimConnection : public CDbConnection {
public:
    CBimConnection();
    ~CBimConnection() override;

    bool IsOpen() const { return m_bOpen; }

    void StartBatch() { m_batchKeys.emplace(); }
    void EndBatch() { m_batchKeys.reset(); }
    // The keys of the batch being written; none outside a batch.
    CBimKnownKeys* BatchKeys() { return m_batchKeys ? &*m_batchKeys : nullptr; }

private:
    bool m_bOpen;
    std::optional<CBimKnownKeys> m_batchKeys;
};
