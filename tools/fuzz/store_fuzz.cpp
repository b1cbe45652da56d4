// The saved record's value decoding on arbitrary rows: the bytes become the keys, types,
// values, key ids and MACs of rows written into a record behind the game's back, which is
// then opened and read as the game would. Odd rows read as missing; nothing may crash.
#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>

#include "fuzz_support.h"
#include "runtime/storage/storage.h"

namespace {

class Bytes {
public:
    Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool empty() const { return at_ >= size_; }
    std::uint8_t Byte() { return empty() ? 0 : data_[at_++]; }
    std::string Text() {
        const std::size_t length = std::min<std::size_t>(Byte() % 48, size_ - std::min(at_, size_));
        std::string text(reinterpret_cast<const char*>(data_) + at_, length);
        at_ += length;
        return text;
    }
    std::int64_t Integer() {
        std::uint64_t value = 0;
        for (int i = 0; i < 8; ++i) value = value << 8 | Byte();
        return static_cast<std::int64_t>(value);
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// Binds one value of the kind the input picks: any of SQLite's storage classes.
void BindValue(sqlite3_stmt* stmt, int index, Bytes& in) {
    switch (in.Byte() % 5) {
        case 0: sqlite3_bind_int64(stmt, index, in.Integer()); break;
        case 1: {
            const std::int64_t bits = in.Integer();
            double value;
            std::memcpy(&value, &bits, sizeof value);
            sqlite3_bind_double(stmt, index, value);
            break;
        }
        case 2: {
            const std::string text = in.Text();
            sqlite3_bind_text(stmt, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
            break;
        }
        case 3: {
            const std::string blob = in.Text();
            sqlite3_bind_blob(stmt, index, blob.data(), static_cast<int>(blob.size()), SQLITE_TRANSIENT);
            break;
        }
        default: sqlite3_bind_null(stmt, index); break;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The game's own tables, made once and copied for each run.
    static const std::filesystem::path kEmpty = [] {
        const auto folder = fuzz::Scratch() / "empty";
        { runtime::Storage empty(folder, std::string(64, 'a')); }
        return folder / "prefs.db";
    }();
    const auto folder = fuzz::Scratch() / "record";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::copy_file(kEmpty, folder / "prefs.db");
    sqlite3* db = nullptr;
    sqlite3_open((folder / "prefs.db").c_str(), &db);
    Bytes in(data, size);
    const char* types[] = {"int", "float", "string"};
    for (int row = 0; row < 16 && !in.empty(); ++row) {
        sqlite3_stmt* stmt = nullptr;
        const bool secure = in.Byte() % 2 == 0;
        const std::string key = in.Text();
        if (secure) {
            sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO secure_prefs(key, value, key_id, mac) VALUES(?1, ?2, ?3, ?4)", -1,
                               &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            BindValue(stmt, 2, in);
            BindValue(stmt, 3, in);
            BindValue(stmt, 4, in);
        } else {
            sqlite3_prepare_v2(db, "INSERT OR REPLACE INTO prefs(key, type, value) VALUES(?1, ?2, ?3)", -1, &stmt, nullptr);
            sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
            sqlite3_bind_text(stmt, 2, types[in.Byte() % 3], -1, SQLITE_STATIC);
            BindValue(stmt, 3, in);
        }
        sqlite3_step(stmt);  // a row the table's checks refuse is simply not there
        sqlite3_finalize(stmt);
    }
    sqlite3_close(db);
    {
        runtime::Storage storage(folder, std::string(64, 'a'));
        for (const auto& [key, value] : storage.prefs().values()) {
            storage.prefs().GetInt(key);
            storage.prefs().GetFloat(key);
            storage.prefs().GetString(key);
        }
        for (const auto& [key, value] : storage.secure().values()) storage.secure().GetInt(key);
        storage.prefs().SetInt("probe", 1);
    }
    fuzz::ForgetLog();
    return 0;
}
