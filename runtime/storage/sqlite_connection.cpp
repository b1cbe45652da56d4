/*
 * Wraps a SQLite connection and its prepared statements so that failed calls surface as
 * SqliteError. Connection prepares a statement on first use and hands the same one out again from
 * Cached; the caller binds, steps and resets it. Statement methods send their result codes through
 * Check, which makes the statement reusable before ThrowIfError throws.
 */
#include "runtime/storage/sqlite_connection.h"

namespace runtime {

// SQLite's detail is added only when it says something new: "step: constraint failed" gains
// "(UNIQUE constraint failed: t.c)", while an identical text is not repeated.
void ThrowIfError(sqlite3* db, int rc, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    std::string message = std::string(what) + ": " + sqlite3_errstr(rc);
    if (db != nullptr) {
        const char* detail = sqlite3_errmsg(db);
        if (detail != nullptr && message.find(detail) == std::string::npos) message += std::string(" (") + detail + ")";
    }
    throw SqliteError(rc, message);
}

// The persistent flag tells SQLite that the statement will be kept for a long time. If preparing
// fails, stmt_ stays null, which is why Check tests it.
Statement::Statement(sqlite3* db, std::string_view sql) : db_(db) {
    Check(sqlite3_prepare_v3(db, sql.data(), static_cast<int>(sql.size()), SQLITE_PREPARE_PERSISTENT, &stmt_, nullptr),
          "prepare");
}

Statement::~Statement() { sqlite3_finalize(stmt_); }

void Statement::Check(int rc, const char* what) {
    if (rc == SQLITE_OK || rc == SQLITE_ROW || rc == SQLITE_DONE) return;
    // Leave the statement reusable even when the step failed.
    if (stmt_ != nullptr) {
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
    }
    ThrowIfError(db_, rc, what);
}

Statement& Statement::Bind(int index, long long value) {
    Check(sqlite3_bind_int64(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, double value) {
    Check(sqlite3_bind_double(stmt_, index, value), "bind");
    return *this;
}

Statement& Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the caller's buffer may go away before
    // Step.
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT), "bind");
    return *this;
}

Statement& Statement::BindBlob(int index, const void* data, int size) {
    Check(sqlite3_bind_blob(stmt_, index, data, size, SQLITE_TRANSIENT), "bind");
    return *this;
}

Statement& Statement::BindNull(int index) {
    Check(sqlite3_bind_null(stmt_, index), "bind");
    return *this;
}

bool Statement::Step() {
    int rc = sqlite3_step(stmt_);
    Check(rc, "step");
    return rc == SQLITE_ROW;
}

// Rows are discarded, and the bindings are cleared at the end, so the next use must bind its
// values again.
void Statement::Run() {
    while (Step()) {
    }
    Reset();
}

void Statement::Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
}

std::string Statement::ColumnText(int column) const {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    // The byte count keeps embedded NULs. SQL NULL comes back as "", the same as empty text.
    return text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

std::string Statement::ColumnBlob(int column) const {
    const auto* data = static_cast<const char*>(sqlite3_column_blob(stmt_, column));
    return data ? std::string(data, static_cast<size_t>(sqlite3_column_bytes(stmt_, column))) : std::string();
}

Connection::Connection(const std::filesystem::path& file) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
        std::string message = "open " + file.string() + ": " + sqlite3_errstr(rc);
        // SQLite usually supplies a handle even when opening fails, and the destructor does not
        // run after a throwing constructor.
        sqlite3_close(db_);
        db_ = nullptr;
        throw SqliteError(rc, message);
    }
    sqlite3_extended_result_codes(db_, 1);
}

Connection::~Connection() {
    // Statements go first, because sqlite3_close refuses to close while any remain unfinalized.
    statements_.clear();
    sqlite3_close(db_);
}

void Connection::Exec(const char* sql) {
    char* error = nullptr;
    int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &error);
    sqlite3_free(error);
    ThrowIfError(db_, rc, sql);
}

std::string Connection::QueryText(const char* sql) {
    Statement statement(db_, sql);
    std::string answer = statement.Step() ? statement.ColumnText(0) : std::string();
    statement.Reset();
    return answer;
}

// Calls with the same SQL text share one statement, so a use must be finished and reset before the
// next begins. The reference stays valid as the map grows.
Statement& Connection::Cached(const char* sql) {
    auto found = statements_.find(sql);
    if (found != statements_.end()) return *found->second;
    auto statement = std::make_unique<Statement>(db_, sql);
    return *statements_.emplace(sql, std::move(statement)).first->second;
}

}  // namespace runtime
