// The browser's preference store: the memory store's values kept in IndexedDB, one record per key.
//
// Who calls what:
//   - Before the game starts, the page reads every record of the "prefs" object store (boot.js)
//     and the platform hands them to Load() as JSON text: a list of records
//     {"k": key, "t": "i"|"f"|"s", "v": value}, each maybe wrapped as {"id": IndexedDB key, "r": record}.
//     Ints are JSON integers, floats the 8 lowercase hex digits of their IEEE bits (they read back
//     bit for bit), strings JSON strings.
//   - The World calls EndOfFrame() at the end of every frame; when something changed, Save() hands
//     the changes since the last commit ({"put": [records], "del": [keys]}) to the commit function,
//     which writes them in one IndexedDB transaction: it commits whole or not at all, so a save cut
//     short (a closed tab, a killed browser) leaves the last committed values in place.
//
// A record that does not decode (unknown type, a value of the wrong kind, a number that is not a
// whole int, a key that is not a string, stored under another key, a key twice) is set aside: Load() lists it in Malformed() so the page
// moves it to the "aside" object store (kept, never overwritten), logs a warning, and that key
// reads its default. No other key is touched. Text that is not a JSON array at all loads nothing
// and is reported the same way; the store then starts from the defaults.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/store/MemoryPreferenceStore.h"

namespace platform {

class BrowserPreferenceStore : public engine::MemoryPreferenceStore {
public:
    // Writes one change set; false when it could not (no IndexedDB): the values then stay in
    // memory and the next save tries again with everything still uncommitted.
    using Commit = std::function<bool(const std::string& changesJson)>;

    explicit BrowserPreferenceStore(Commit commit) : commit_(std::move(commit)) {}

    struct LoadReport {
        int loaded = 0;
        std::vector<std::string> malformed;  // each set-aside item as JSON text (as given to Load)
        std::string error;                   // the whole text was unreadable
    };
    // Replaces any values held with the records in `recordsJson`, which count as committed.
    LoadReport Load(const std::string& recordsJson);

    bool Save() override;
    void EndOfFrame() override;

    int CommitsDone() const { return commitsDone_; }

    // The record text of one value, as Load reads it and Save writes it.
    static std::string EncodeRecord(const std::string& key, const engine::PrefValue& value);
    // The change set that turns `from` into `to`; empty text when they are equal.
    static std::string Changes(const std::map<std::string, engine::PrefValue>& from,
                               const std::map<std::string, engine::PrefValue>& to);

private:
    Commit commit_;
    std::map<std::string, engine::PrefValue> committed_;
    int commitsDone_ = 0;
    int framesToWait_ = 0;
    int retryDelay_ = 0;
};

}  // namespace platform
