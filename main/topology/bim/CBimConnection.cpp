/*
 * Opens the connection while it is constructed and hands out one command object per statement
 * text.
 */
#include "main/topology/bim/CBimConnection.h"

#include "main/shell/MainGlobals.h"

CBimConnection::CBimConnection() : CDbConnection(g_strBimConnectionString), m_bOpen(false)
{
    SetIsAccessConnection(false);
    m_bOpen = Open();
}

CBimConnection::~CBimConnection() = default;

CDbCommand& CBimConnection::KeptStatement(const std::wstring& text)
{
    // A new text gets an empty pointer here, which the test below fills once.
    std::unique_ptr<CDbCommand>& kept = m_keptStatements[text];
    if (!kept) {
        kept = std::make_unique<CDbCommand>(text, this);
        kept->KeepPrepared();
    }
    return *kept;
}
