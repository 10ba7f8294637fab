#pragma once

#include "main/topology/bim/CBimKnownKeys.h"

class CBimDrawingRows;

#include "common/base/CDbCommand.h"
#include "common/base/CDbConnection.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

// A connection on the BIM connection text, opened when made and dropping
// the process-wide connection (with the statements prepared on it) when it
// goes. A failure to open has been shown by the wrapper; the statements on
// it then fail in their turn. While a batch of rows is written it keeps
// what the batch's writes tell of the tables' keys, and the statements run
// once a row are kept on it, each made and prepared once and bound anew for
// every row. During an export it names the rows of the drawing exported,
// which decide what a present key is.
class CBimConnection : public CDbConnection {
public:
    CBimConnection();
    ~CBimConnection() override;

    bool IsOpen() const { return m_bOpen; }

    void StartBatch() { m_batchKeys.emplace(); }
    void EndBatch() { m_batchKeys.reset(); }
    // The keys of the batch being written; none outside a batch.
    CBimKnownKeys* BatchKeys() { return m_batchKeys ? &*m_batchKeys : nullptr; }

    void SetDrawingRows(CBimDrawingRows* pRows) { m_pDrawingRows = pRows; }
    // The exported drawing's rows; none outside an export.
    CBimDrawingRows* DrawingRows() { return m_pDrawingRows; }

    // The connection's command of that text, kept prepared: the parameters
    // the last row bound stay in their order, each taking the next row's
    // value when bound again.
    CDbCommand& KeptStatement(const std::wstring& text);

private:
    bool m_bOpen;
    std::optional<CBimKnownKeys> m_batchKeys;
    CBimDrawingRows* m_pDrawingRows = nullptr;
    std::unordered_map<std::wstring, std::unique_ptr<CDbCommand>> m_keptStatements;
};
