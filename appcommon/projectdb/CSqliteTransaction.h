#pragma once

class CSqliteDatabase;

// A transaction on an open connection for a row written with its dependent
// rows: begun on construction, committed only when every statement run on
// the connection since then succeeded, and rolled back otherwise, also when
// it goes out of scope unended. So a failing dependent write leaves the
// tables as they were.
class CSqliteTransaction {
public:
    explicit CSqliteTransaction(CSqliteDatabase& database);
    ~CSqliteTransaction();
    CSqliteTransaction(const CSqliteTransaction&) = delete;
    CSqliteTransaction& operator=(const CSqliteTransaction&) = delete;

    // True when the work was committed; false after a rollback, and when
    // the transaction never began (a database that did not open).
    bool Commit();
    void Rollback();

private:
    CSqliteDatabase& m_database;
    int m_nFailedBefore;
    bool m_bActive;
};
