// The page's side of the browser preference store: the records boot.js read from IndexedDB before
// the game started, and the calls that commit a change set and set a malformed record aside
// (each one IndexedDB transaction, see BrowserPreferenceStore and src/app/browser/site/boot.js).
#pragma once

#include <string>

namespace platform {

struct IndexedDbPrefs {
    // Whether the page has a database open (false: private browsing without storage, no IndexedDB).
    static bool Available();
    // The records as read at start: a JSON list (empty list without a database).
    static std::string StoredRecords();
    // Starts writing one change set ({"put": [...], "del": [...]}); false without a database.
    static bool Commit(const std::string& changesJson);
    // Moves one item Load could not read from "prefs" to "aside".
    static void SetAside(const std::string& itemJson);
};

}  // namespace platform
