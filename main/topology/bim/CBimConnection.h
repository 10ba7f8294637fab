#pragma once

#include "common/base/CDbConnection.h"

// A connection on the BIM connection text, opened when made and dropping
// the process-wide connection when it goes. A failure to open has been
// shown by the wrapper; the statements on it then fail in their turn.
class CBimConnection : public CDbConnection {
public:
    CBimConnection();
    ~CBimConnection() override;

    bool IsOpen() const { return m_bOpen; }

private:
    bool m_bOpen;
};
