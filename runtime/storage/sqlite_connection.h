#pragma once
// A thin owner of one SQLite connection and its prepared statements. Errors become
// SqliteError so a store can tell a damaged file (corrupt / not a database) from a
// passing failure (disk full, busy) and react differently.
#include <sqlite3.h>

#include <filesystem>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace runtime {

class SqliteError : public std::runtime_error {
public:
    SqliteError(int code, const std::string& what) : std::runtime_error(what), code_(code) {}
    // Primary result code (SQLITE_CORRUPT, SQLITE_FULL, ...).
    int code() const { return code_ & 0xff; }
    // The file is not a usable database any more; only moving it aside helps.
    bool damaged() const { return code() == SQLITE_CORRUPT || code() == SQLITE_NOTADB; }

private:
    int code_;
};

// One prepared statement, reset after every use so it can be bound again.
class Statement {
public:
    Statement(sqlite3* db, std::string_view sql);
    ~Statement();
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    Statement& Bind(int index, long long value);
    Statement& Bind(int index, double value);
    Statement& Bind(int index, std::string_view text);
    Statement& BindBlob(int index, const void* data, int size);
    Statement& BindNull(int index);
    // True while a row is available; throws on error.
    bool Step();
    // Runs to completion (for writes) and resets.
    void Run();
    void Reset();

    int ColumnType(int column) const { return sqlite3_column_type(stmt_, column); }
    long long ColumnInt(int column) const { return sqlite3_column_int64(stmt_, column); }
    double ColumnDouble(int column) const { return sqlite3_column_double(stmt_, column); }
    std::string ColumnText(int column) const;
    std::string ColumnBlob(int column) const;

private:
    void Check(int rc, const char* what);
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
};

class Connection {
public:
    // Opens (creating if needed) a database file; throws SqliteError.
    explicit Connection(const std::filesystem::path& file);
    ~Connection();
    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    void Exec(const char* sql);
    // First column of the first row as text ("" when no row): for PRAGMA answers.
    std::string QueryText(const char* sql);
    // Prepared once per connection and reused; the connection finalizes it on close.
    Statement& Cached(const char* sql);
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::map<std::string, std::unique_ptr<Statement>, std::less<>> statements_;
};

// Throws SqliteError for a non-OK result, naming the operation and SQLite's message.
void ThrowIfError(sqlite3* db, int rc, const char* what);

}  // namespace runtime
