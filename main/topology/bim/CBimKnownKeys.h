#pragma once

#include <map>
#include <optional>
#include <string>
#include <unordered_set>

// What the rows of one batch (one table's rows in one transaction, with
// the rows they bring along) tell of the keys of the tables they go to, so
// that the database is asked only what the batch cannot answer itself: a
// key the batch added is present, and in a table that held no row when the
// batch first wrote into it every other key is absent. Keys are compared
// as texts, as the database compares the export's own keys (they are made
// of handles and fixed texts and never differ in letter case alone).
class CBimKnownKeys {
public:
    CBimKnownKeys() = default;
    virtual ~CBimKnownKeys();

    // Whether the table's emptiness has been asked (answered or not).
    bool Asked(const std::wstring& table) const;
    // The answer to the emptiness question; an unanswered one leaves every
    // key not added unknown.
    void SetEmpty(const std::wstring& table, bool bEmpty);
    void Added(const std::wstring& table, const std::wstring& key);
    // Present or absent when known; none when only the database can tell.
    std::optional<bool> Present(const std::wstring& table, const std::wstring& key) const;

private:
    struct Table {
        bool empty = false;
        std::unordered_set<std::wstring> added;
    };
    std::map<std::wstring, Table> m_tables;
};
