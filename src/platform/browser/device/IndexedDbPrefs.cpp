// The IndexedDB calls, in the page's JavaScript (boot.js opened the database as Module.qmPrefsDb).
#include "platform/browser/device/IndexedDbPrefs.h"

#include <emscripten.h>

#include <cstdlib>

namespace platform {

namespace {

// clang-format off
EM_JS(int, qm_prefs_available, (), { return Module.qmPrefsDb ? 1 : 0; });

// Returns a buffer from _malloc that the caller must free. The size is counted in UTF-8 bytes, as
// a character can take several, plus one for the terminator.
EM_JS(char*, qm_prefs_records, (), {
    var s = Module.qmStoredPrefs || '[]';
    var n = lengthBytesUTF8(s) + 1;
    var p = _malloc(n);
    stringToUTF8(s, p, n);
    return p;
});

// Returns 1 once the requests are queued; the transaction finishes later and reports through its
// handlers.
EM_JS(int, qm_prefs_commit, (const char* json), {
    var db = Module.qmPrefsDb;
    if (!db) return 0;
    var changes = JSON.parse(UTF8ToString(json));
    try {
        var tx = db.transaction(['prefs'], 'readwrite');
        var store = tx.objectStore('prefs');
        // The key is passed separately, and put replaces a record already stored under it.
        changes.put.forEach(function(r) { store.put(r, r.k); });
        changes.del.forEach(function(k) { store.delete(k); });
        tx.oncomplete = function() { Module.qmPrefsCommits = (Module.qmPrefsCommits || 0) + 1; };
        tx.onerror = function() { console.error('Quillmere: preferences not stored: ' + tx.error); };
        // A transaction can abort without an error event, for example when the quota runs out at
        // commit.
        tx.onabort = tx.onerror;
    } catch (e) {
        console.error('Quillmere: preferences not stored: ' + e);
        return 0;
    }
    return 1;
});

EM_JS(void, qm_prefs_set_aside, (const char* json), {
    var db = Module.qmPrefsDb;
    if (!db) return;
    var item = JSON.parse(UTF8ToString(json));
    try {
        // One transaction spans both stores, so the copy and the removal take effect together or
        // not at all.
        var tx = db.transaction(['prefs', 'aside'], 'readwrite');
        tx.objectStore('aside').add({item: item, at: Date.now()});
        // An item without an "id" is copied but has no known entry to delete.
        if (item && item.id !== undefined) tx.objectStore('prefs').delete(item.id);
    } catch (e) {
        console.error('Quillmere: could not set a stored preference aside: ' + e);
    }
});
// clang-format on

}  // namespace

bool IndexedDbPrefs::Available() { return qm_prefs_available() != 0; }

std::string IndexedDbPrefs::StoredRecords() {
    char* text = qm_prefs_records();
    std::string out = text ? text : "[]";
    // Pairs with the _malloc in qm_prefs_records, after the text has been copied.
    std::free(text);
    return out;
}

bool IndexedDbPrefs::Commit(const std::string& changesJson) { return qm_prefs_commit(changesJson.c_str()) != 0; }

void IndexedDbPrefs::SetAside(const std::string& itemJson) { qm_prefs_set_aside(itemJson.c_str()); }

}  // namespace platform
