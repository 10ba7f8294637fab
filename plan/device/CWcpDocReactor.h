#pragma once

#include "host/editor/DocManagerReactor.h"

namespace cad {
class Database;
class ObjectId;
}
class CWcpDatabaseReactor;

// Watches the host's documents for the module: every new drawing shows the
// side panel again (it is destroyed with the last drawing), and while the
// panel is shown it joins the database reactor; the panel's tree follows
// the drawing activated and is emptied before a drawing closes; activation
// also erases rooms without a name. Listens from construction to
// destruction; the database reactor stays its owner's.
class CWcpDocReactor : public cad::DocManagerReactor {
public:
    explicit CWcpDocReactor(CWcpDatabaseReactor* pDatabaseReactor = nullptr);
    ~CWcpDocReactor() override;
    CWcpDocReactor(const CWcpDocReactor&) = delete;
    CWcpDocReactor& operator=(const CWcpDocReactor&) = delete;

    void documentCreated(cad::Document* doc) override;
    void documentToBeDestroyed(cad::Document* doc) override;
    void documentActivated(cad::Document* doc) override;

    // Erases the rooms of model space that have no name, each told on the
    // command line; how many were erased.
    static int EraseRoomsWithoutName(cad::Database* pDb);

private:
    // Whether the room has a name (a room that cannot be read counts as named).
    static bool HasName(const cad::ObjectId& roomId);

    CWcpDatabaseReactor* m_pDatabaseReactor;
};
