// The game-facing static Prefs and SecurePrefs, forwarded to the installed stores.
#include "platform/engine/prefs.h"
#include "platform/secure_prefs.h"
#include "runtime/storage/storage.h"

// Every call asks for the installed store anew and keeps no reference to it, so the game's static
// calls go to whichever store is current. Setters and deletes change memory and mark the key; the
// file gets them at a later hand-over, which Save asks for.
int Prefs::GetInt(const std::string& key) { return runtime::CurrentPrefs().GetInt(key); }
void Prefs::SetInt(const std::string& key, int value) { runtime::CurrentPrefs().SetInt(key, value); }
float Prefs::GetFloat(const std::string& key) { return runtime::CurrentPrefs().GetFloat(key); }
void Prefs::SetFloat(const std::string& key, float value) { runtime::CurrentPrefs().SetFloat(key, value); }
std::string Prefs::GetString(const std::string& key) { return runtime::CurrentPrefs().GetString(key); }
void Prefs::SetString(const std::string& key, const std::string& value) { runtime::CurrentPrefs().SetString(key, value); }
bool Prefs::HasKey(const std::string& key) { return runtime::CurrentPrefs().HasKey(key); }
void Prefs::DeleteKey(const std::string& key) { runtime::CurrentPrefs().DeleteKey(key); }

void Prefs::Save() {
    // With no record database installed this does nothing. Otherwise Save waits for the earlier
    // batches and queues the new one without waiting for it, so returning does not mean the values
    // are on disk.
    if (runtime::RecordDatabase* database = runtime::CurrentRecordDatabase()) database->Save();
}

int SecurePrefs::GetInt(const std::string& key) { return runtime::CurrentSecurePrefs().GetInt(key); }
void SecurePrefs::SetInt(const std::string& key, int value) { runtime::CurrentSecurePrefs().SetInt(key, value); }
bool SecurePrefs::HasKey(const std::string& key) { return runtime::CurrentSecurePrefs().HasKey(key); }
