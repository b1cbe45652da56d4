#pragma once
// Shared by the storage tests: a private folder per test, log capture, and a raw
// SQLite connection for looking at (and damaging) the record from outside the game.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "runtime/base/log_sink.h"
#include "support/log_lines.h"
#include "support/temp_folder.h"

namespace storage_test {

class StorageTest : public ::testing::Test {
protected:
    std::filesystem::path dbFile() const { return dir.path() / "prefs.db"; }

    testing_support::TempFolder dir{"storage"};
};

// A connection of its own, as another process would have.
class RawDb {
public:
    explicit RawDb(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &db_) != SQLITE_OK) ADD_FAILURE() << "cannot open " << file;
        sqlite3_busy_timeout(db_, 2000);
    }
    ~RawDb() { sqlite3_close(db_); }
    void Exec(const std::string& sql) {
        char* error = nullptr;
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }
    // True when SQLite refuses the statement.
    bool Refuses(const std::string& sql) {
        char* error = nullptr;
        const bool refused = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, &error) != SQLITE_OK;
        sqlite3_free(error);
        return refused;
    }
    // First column of the first row as text; "<none>" when there is no row.
    std::string Text(const std::string& sql) {
        sqlite3_stmt* stmt = nullptr;
        std::string answer = "<none>";
        if (sqlite3_prepare_v2(db_, sql.c_str(), -1, &stmt, nullptr) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << sqlite3_errmsg(db_);
        } else if (sqlite3_step(stmt) == SQLITE_ROW) {
            const unsigned char* text = sqlite3_column_text(stmt, 0);
            answer = text ? reinterpret_cast<const char*>(text) : "<null>";
        }
        sqlite3_finalize(stmt);
        return answer;
    }

private:
    sqlite3* db_ = nullptr;
};

inline void WriteFile(const std::filesystem::path& file, std::string_view bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

using testing_support::ReadFile;

}  // namespace storage_test
