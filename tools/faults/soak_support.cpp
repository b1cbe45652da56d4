/*
 * Runs plain SQL on a record file over a separate SQLite connection, turning open, prepare and
 * exec failures into exceptions, and counts lines in the shared log sink. Counts include earlier
 * lines until ClearLog is called.
 */
#include <sqlite3.h>

#include "runtime/base/log_sink.h"
#include "soak.h"

namespace faults {

RawRecord::RawRecord(const std::filesystem::path& file) {
    if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) throw std::runtime_error("cannot open " + file.string());
    // Waits up to two seconds for another connection's lock before giving up with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 2000);
}

RawRecord::~RawRecord() { sqlite3_close(db_); }

void RawRecord::Exec(const std::string& sql) {
    char* error = nullptr;
    const int rc = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error);
    // Copied before the free, so the throw below neither leaks nor reads SQLite's buffer.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    if (rc != SQLITE_OK) throw std::runtime_error(sql + ": " + message);
}

std::string RawRecord::Text(const std::string& sql) {
    sqlite3_stmt* stmt = nullptr;
    std::string answer;
    if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
        throw std::runtime_error(sql + ": " + sqlite3_errmsg(db_));
    }
    // An SQL NULL also gives "".
    if (sqlite3_step(stmt) == SQLITE_ROW && sqlite3_column_text(stmt, 0) != nullptr) {
        answer = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
    }
    sqlite3_finalize(stmt);
    return answer;
}

void SilenceLog() { runtime::LogSink::Instance().SetEchoToStderr(false); }

int LogLinesContaining(const std::string& fragment) {
    int count = 0;
    // Adds 0 or 1, so a line holding the fragment twice counts once.
    for (const auto& line : runtime::LogSink::Instance().Lines()) count += line.text.find(fragment) != std::string::npos;
    return count;
}

void ClearLog() { runtime::LogSink::Instance().Clear(); }

}  // namespace faults
