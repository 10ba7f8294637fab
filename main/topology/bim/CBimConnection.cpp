#include "main/topology/bim/CBimConnection.h"

#include "main/shell/MainGlobals.h"

CBimConnection::CBimConnection() : CDbConnection(g_strBimConnectionString), m_bOpen(false)
{
    SetIsAccessConnection(false);
    m_bOpen = Open();
}

CBimConnection::~CBimConnection() = default;
