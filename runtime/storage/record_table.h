#pragma once
// What a store keeps in the record database: a table read whole at open, and the keys
// changed since the last commit. The database commits every table's changes of one
// frame in one transaction, so Prefs and SecurePrefs share a single end-of-frame write.
#include <set>
#include <string>

namespace runtime {

class Connection;

class RecordTable {
public:
    virtual ~RecordTable() = default;
    // Creates the table when it is not there yet. Throws SqliteError.
    virtual void CreateTable(Connection& connection) = 0;
    // Creates the table when needed and replaces the in-memory copy with its rows.
    // Throws SqliteError.
    virtual void Load(Connection& connection) = 0;
    // Writes the queued changes inside the caller's transaction. Throws SqliteError;
    // the queue is kept until CommitSucceeded.
    virtual void WritePending(Connection& connection) = 0;

    bool HasPending() const { return !dirty_.empty(); }
    virtual void CommitSucceeded() { dirty_.clear(); }
    // After moving to a fresh file: every value in memory must be written again.
    virtual void QueueEverything() = 0;

protected:
    // Keys whose stored row no longer matches memory. Only the key is queued: at commit
    // its current in-memory value is written, or the row deleted when it has none, so a
    // key changed many times in one frame costs one row write.
    std::set<std::string> dirty_;
};

}  // namespace runtime
