// The desktop preference store: the memory store's values kept in one crash-safe file on disk.
//
// Who calls what:
//   - The platform builds one store with DefaultFolder(), calls Load() once before the first frame
//     and hands it to World::SetPrefs (the World does not own it). It calls Save() when the app is
//     paused or closed.
//   - The World calls EndOfFrame() at the end of every frame; it writes only when something
//     changed. After a failed write it waits a growing number of frames before trying again, so
//     a full disk costs one attempt now and then, not one per frame. Save() always tries at once.
//
// The file (docs/preferences.md has the same with examples), all lines ending in '\n':
//   quillmere-prefs 1                 magic and format version
//   <t> <key> <value>                 one per key, sorted by key; t is i (int), f (float), s (string)
//   crc32 <8 lowercase hex digits>    CRC-32 (IEEE) of every byte before this line
// Keys and string values are escaped: every byte outside '!'..'~', and '%' and '=', is written as
// %XX (two uppercase hex digits), so a field never contains a space, a line end or an '='. Ints are decimal; floats are the 8 lowercase hex digits of their IEEE bit
// pattern, which reads back bit-for-bit in any locale. Nothing may follow the CRC line, so a
// truncated file or a flipped bit never passes.
//
// Writing: a temporary file with a unique name in the same folder, flushed to disk, then the
// current file is hard-linked (or copied) to `<name>.bak`, the temporary renamed over `<name>`,
// and the folder flushed. A crash at any point leaves either the old or the new file in place.
//
// Loading: a file that is unreadable, too large, or fails to parse or its CRC is moved aside to
// `<name>.corrupt-<n>` (the first n whose name is free; never overwritten, never deleted) with a
// warning in the log, and the store starts from `<name>.bak` if that parses, else empty.
// Temporaries left by a writer that was killed mid-save are removed first.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/data/Result.h"
#include "engine/store/MemoryPreferenceStore.h"
#include "engine/store/UserFolders.h"

namespace engine {

class FilePreferenceStore : public MemoryPreferenceStore {
public:
    // Where Load() found the values it started from.
    enum class LoadSource { File, Backup, Defaults };

    // The steps of a write, named so tests can make any one of them fail.
    enum class SaveStep { CreateFolder, OpenTemp, WriteTemp, SyncTemp, KeepBackup, Replace, SyncFolder };
    // Returns true to make `step` fail as if the system had refused it.
    using FaultHook = std::function<bool(SaveStep step)>;
    using GetEnvFunction = engine::GetEnvFunction;

    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxEntries = 100000;

    // `folder` is created on the first save if missing; `fileName` is the main file inside it.
    explicit FilePreferenceStore(std::string folder, std::string fileName = "prefs");

    // `$XDG_DATA_HOME/quillmere` when that is an absolute path, else `$HOME/.local/share/quillmere`;
    // empty when neither is set (the caller then keeps a memory store). `getEnv` defaults to
    // std::getenv.
    static std::string DefaultFolder(const GetEnvFunction& getEnv = nullptr);

    // Reads the file (or its backup) into memory, replacing any values held. Never fails: the
    // worst case is an empty store and a log line.
    LoadSource Load();

    // Writes now when there are unsaved changes; false (and a log error) when the write failed,
    // in which case the old file is untouched and the values stay in memory for a later try.
    bool Save() override;
    void EndOfFrame() override;

    const std::string& Folder() const { return folder_; }
    std::string FilePath() const { return folder_ + "/" + fileName_; }
    std::string BackupPath() const { return FilePath() + ".bak"; }
    // Successful writes since construction (the debug panel shows it; tests count it).
    int WritesDone() const { return writesDone_; }
    // Why the last write or load went wrong, empty when it did not.
    const std::string& LastError() const { return lastError_; }

    void SetFaultHook(FaultHook hook) { faultHook_ = std::move(hook); }

    // The file format on its own, for tests and tools.
    static std::string Encode(const std::map<std::string, PrefValue>& values);
    static Result<std::map<std::string, PrefValue>> Decode(std::string_view text);
    // CRC-32 (IEEE 802.3, the zlib one) as the check line writes it.
    static uint32_t Checksum(std::string_view bytes);

private:
    bool WriteFile(const std::string& bytes);
    bool Fault(SaveStep step) const;
    bool SaveFailed(const std::string& why);
    // Reads and decodes `path`; false with `why` set when missing, unreadable or damaged.
    bool ReadValues(const std::string& path, std::map<std::string, PrefValue>& values, std::string& why,
                    bool& missing) const;
    // Moves a damaged file to the first free `<path>.corrupt-<n>`; returns the new name or empty.
    std::string KeepAside(const std::string& path);
    void KeepBackup();

    std::string folder_;
    std::string fileName_;
    FaultHook faultHook_;
    std::string lastError_;
    int writesDone_ = 0;
    unsigned tempCounter_ = 0;
    int retryDelay_ = 0;   // frames to wait after the next failure; grows while failures repeat
    int framesToWait_ = 0;  // frames left before EndOfFrame tries again
    bool mainFileLocked_ = false;  // a damaged file could not be moved aside: never write over it
};

}  // namespace engine
