// Crash-safe preference file: its text format, the write-rename dance and the load fallbacks.
#include "engine/store/FilePreferenceStore.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/data/Log.h"

namespace engine {

namespace {

// Keeps typed preferences in a text file that ends in a check line, and replaces that file by
// rename so that unfinished contents never stand under its name. Load tries the main file, then
// the backup, then starts empty, and tries to move aside what it cannot read or decode. EndOfFrame
// calls Save while the values are dirty, pausing longer after each failure. Save encodes the
// values, writes and flushes a temporary file, refreshes the backup from the current main file and
// only then renames the temporary over it. A damaged main file that could not be moved blocks
// saving through mainFileLocked_.
constexpr std::string_view kMagic = "quillmere-prefs";
// Decode accepts this number alone, so raising it makes files of the earlier number fail to
// decode, and Load then treats them as damaged.
constexpr int kVersion = 1;
constexpr std::string_view kCrcPrefix = "crc32 ";
constexpr int kFirstRetryDelay = 30;   // half a second at 60 frames a second
// Counted in EndOfFrame calls like the first delay: half a minute at the same frame rate.
constexpr int kLongestRetryDelay = 1800;
constexpr int kMaxAsideNames = 100000;

// Builds the table of the reflected CRC-32, one entry per byte value after eight shift steps, so
// that Checksum can take a whole byte at a time. Entry 128 shifts down to 1 in seven steps and
// becomes 0xEDB88320 in the eighth.
std::array<uint32_t, 256> MakeCrcTable() {
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

}  // namespace

// Standard CRC-32: the register starts as all ones and is inverted at the end, so empty input
// gives 0 and the text "123456789" gives cbf43926. The table is built once, at the first call.
uint32_t FilePreferenceStore::Checksum(std::string_view bytes) {
    static const std::array<uint32_t, 256> table = MakeCrcTable();
    uint32_t crc = 0xFFFFFFFFu;
    for (const char ch : bytes) crc = table[(crc ^ static_cast<unsigned char>(ch)) & 0xFFu] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

namespace {

// Pads with leading zeros to eight digits, the only length ParseHex8 accepts: 255 becomes
// 000000ff.
std::string Hex8(uint32_t v) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(v));
    return buf;
}

// Strict: exactly eight lowercase digits, so a flipped case bit cannot pass for the same number.
bool ParseHex8(std::string_view text, uint32_t& out) {
    if (text.size() != 8) return false;
    // Digits are gathered straight into out, so after a false return it may hold part of a number
    // and must not be used.
    out = 0;
    for (const char h : text) {
        out <<= 4;
        if (h >= '0' && h <= '9') out |= static_cast<uint32_t>(h - '0');
        else if (h >= 'a' && h <= 'f') out |= static_cast<uint32_t>(h - 'a' + 10);
        else return false;
    }
    return true;
}

// The bytes that may stand for themselves in a field. Space and line break must stay out because
// they separate fields and lines, and '%' because it starts an escape. Writer and reader share
// this test, so they agree on what needs escaping.
bool PlainByte(unsigned char c) { return c >= '!' && c <= '~' && c != '%' && c != '='; }

// Writes every other byte as '%' and two uppercase hex digits, so a field never contains a space
// or a line break: "a b" becomes "a%20b". A multi-byte UTF-8 character is escaped byte by byte,
// and an empty string gives an empty field.
void AppendEscaped(std::string& out, std::string_view s) {
    static const char digits[] = "0123456789ABCDEF";
    for (const char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (PlainByte(c)) {
            out += ch;
        } else {
            out += '%';
            out += digits[c >> 4];
            out += digits[c & 0xF];
        }
    }
}

// Lowercase digits give -1, so "%2f" is refused where "%2F" is read.
int UpperHexDigit(char h) {
    if (h >= '0' && h <= '9') return h - '0';
    if (h >= 'A' && h <= 'F') return h - 'A' + 10;
    return -1;
}

// Reverses AppendEscaped and refuses any raw byte that it would have escaped. An escaped plain
// byte is still accepted, so "%41" reads as "A". After a false return, out may hold the part
// decoded so far.
bool Unescape(std::string_view field, std::string& out) {
    out.clear();
    for (size_t i = 0; i < field.size(); ++i) {
        const auto c = static_cast<unsigned char>(field[i]);
        if (PlainByte(c)) {
            out += field[i];
            continue;
        }
        // Both digits must lie inside the field. In "a%2" the '%' is at index 1 and 1 + 2 reaches
        // the size 3, so the cut escape is refused before anything past the end is read.
        if (c != '%' || i + 2 >= field.size()) return false;
        const int hi = UpperHexDigit(field[i + 1]);
        const int lo = UpperHexDigit(field[i + 2]);
        if (hi < 0 || lo < 0) return false;
        out += static_cast<char>(hi * 16 + lo);
        // Moves to the second digit; the loop's own increment then passes it.
        i += 2;
    }
    return true;
}

// Accepts an optional '-' and decimal digits, with no plus sign or spaces. The longest int,
// -2147483648, has 11 characters, so the length limit keeps strtoll from overflowing, and a value
// such as 2147483648 is left for the range test to refuse. The output is written only on success.
bool ParseIntField(std::string_view text, int& out) {
    const size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (text.size() == start || text.size() > 11) return false;
    for (size_t i = start; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    // The copy supplies the terminating zero that strtoll needs and a string_view does not
    // promise.
    const long long v = std::strtoll(std::string(text).c_str(), nullptr, 10);
    if (v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Stores the bit pattern instead of decimal text, so the value reads back bit for bit without
// rounding or locale effects: 1.0f becomes 3f800000.
std::string FloatField(float f) {
    uint32_t bits = 0;
    static_assert(sizeof bits == sizeof f);
    std::memcpy(&bits, &f, sizeof bits);
    return Hex8(bits);
}

bool ParseFloatField(std::string_view text, float& out) {
    uint32_t bits = 0;
    if (!ParseHex8(text, bits)) return false;
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

std::string ErrnoText(int err) { return std::strerror(err); }

// lstat does not follow symbolic links, so a link that points nowhere still counts as a taken
// name.
bool Exists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

bool IsFolder(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// mkdir -p; the game's own folder is private to the user.
bool MakeFolders(const std::string& folder, std::string& why) {
    if (folder.empty()) {
        why = "no folder given";
        return false;
    }
    size_t pos = 0;
    while (pos != std::string::npos) {
        // Starting one past the last slash skips a leading one: "/a/b" is tried as "/a", then
        // whole when find returns npos.
        pos = folder.find('/', pos + 1);
        const std::string part = folder.substr(0, pos);
        if (part.empty() || IsFolder(part)) continue;
        if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) {
            why = "cannot create folder " + part + ": " + ErrnoText(errno);
            return false;
        }
    }
    // mkdir also reports EEXIST for a plain file of that name, which the loop lets pass; this
    // check turns it into a failure.
    if (!IsFolder(folder)) {
        why = folder + " is not a folder";
        return false;
    }
    return true;
}

// Continues after short writes and signals until everything is written. On failure errno says why,
// and callers use it for their message.
bool WriteAll(int fd, std::string_view bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // A write that takes nothing sets no error and would repeat forever, so it is reported as
        // a full disk.
        if (n == 0) {
            errno = ENOSPC;
            return false;
        }
        done += static_cast<size_t>(n);
    }
    return true;
}

// Reads at most `limit` bytes; a longer file is refused rather than cut.
bool ReadAll(const std::string& path, size_t limit, std::string& out, std::string& why, bool& missing) {
    // Set only when there is no file to open. Load relies on the difference: a missing file is
    // simply skipped, while any other failure makes it treat the file as damaged and move it
    // aside.
    missing = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        missing = errno == ENOENT || errno == ENOTDIR;  // no file, or no folder to hold one
        why = "cannot open: " + ErrnoText(errno);
        return false;
    }
    struct stat st {};
    // Asking the open descriptor instead of the path ensures that the answer is about the very
    // file being read.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        why = "not a regular file";
        return false;
    }
    if (static_cast<unsigned long long>(st.st_size) > limit) {
        ::close(fd);
        why = "larger than " + std::to_string(limit) + " bytes";
        return false;
    }
    out.clear();
    char buf[8192];
    while (true) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            // The message is built before close, which may change errno.
            why = "cannot read: " + ErrnoText(errno);
            ::close(fd);
            return false;
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > limit) {  // grew while we read
            ::close(fd);
            why = "larger than " + std::to_string(limit) + " bytes";
            return false;
        }
    }
    ::close(fd);
    return true;
}

// Flushing a file secures its contents but not necessarily its name; a new or renamed entry needs
// its folder flushed as well. This is best effort, so failures are not reported.
void SyncFolder(const std::string& folder) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

// A writer killed mid-save leaves its temporary behind ("<name>.tmp-<pid>-<n>", and the same after
// "<name>.bak"); without this every crash would cost disk space for good. Only files of processes
// that no longer run are removed, so a second game writing the same folder keeps its own.
void RemoveStaleTemps(const std::string& folder, const std::string& fileName) {
    DIR* dir = ::opendir(folder.c_str());
    if (!dir) return;
    const std::string prefixes[] = {fileName + ".tmp-", fileName + ".bak.tmp-"};
    while (const dirent* entry = ::readdir(dir)) {
        const std::string name = entry->d_name;
        for (const std::string& prefix : prefixes) {
            if (name.compare(0, prefix.size(), prefix) != 0) continue;
            const char* digits = name.c_str() + prefix.size();
            char* end = nullptr;
            const long pid = std::strtol(digits, &end, 10);
            // The text after the prefix must be a process id followed by '-': "412-3" gives 412.
            // Anything else is left alone, as are this process's own files. Zero and negative ids
            // must not reach kill, which would take them as process groups.
            if (end == digits || *end != '-' || pid <= 0 || pid == ::getpid()) break;
            // Signal 0 delivers nothing and only asks whether the process exists. ESRCH alone
            // means it is gone; a process of another user gives EPERM, and its file stays.
            if (::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) ::unlink((folder + "/" + name).c_str());
            break;
        }
    }
    ::closedir(dir);
}

}  // namespace

FilePreferenceStore::FilePreferenceStore(std::string folder, std::string fileName)
    : folder_(std::move(folder)), fileName_(std::move(fileName)) {
    while (folder_.size() > 1 && folder_.back() == '/') folder_.pop_back();
}

std::string FilePreferenceStore::DefaultFolder(const GetEnvFunction& getEnv) {
    return UserFolder("XDG_DATA_HOME", ".local/share", getEnv);
}

// ---- format ----

std::string FilePreferenceStore::Encode(const std::map<std::string, PrefValue>& values) {
    // The map is walked in key order, so equal values give equal bytes. Each entry is one line of
    // type letter, key and value: the int 3 under "vol" becomes "i vol 3".
    std::string out;
    out += kMagic;
    out += ' ';
    out += std::to_string(kVersion);
    out += '\n';
    for (const auto& [key, value] : values) {
        if (const int* i = std::get_if<int>(&value)) {
            out += "i ";
            AppendEscaped(out, key);
            out += ' ';
            out += std::to_string(*i);
        } else if (const float* f = std::get_if<float>(&value)) {
            out += "f ";
            AppendEscaped(out, key);
            out += ' ';
            out += FloatField(*f);
        } else {
            out += "s ";
            AppendEscaped(out, key);
            out += ' ';
            AppendEscaped(out, std::get<std::string>(value));
        }
        out += '\n';
    }
    // Covers everything written so far, header included. Decode sums the same span, so nothing may
    // be added between this point and the check line.
    const uint32_t crc = Checksum(out);
    out += kCrcPrefix;
    out += Hex8(crc);
    out += '\n';
    return out;
}

// Returns either the complete set of values or an error. One bad line rejects the whole text, so
// Load moves on to the backup instead of running with half the preferences.
Result<std::map<std::string, PrefValue>> FilePreferenceStore::Decode(std::string_view text) {
    auto fail = [](std::string why) { return Error{std::move(why)}; };
    if (text.size() > kMaxFileBytes) return fail("larger than " + std::to_string(kMaxFileBytes) + " bytes");
    if (text.empty()) return fail("empty");
    if (text.back() != '\n') return fail("cut short (no final line end)");

    // The check line first: nothing else is worth reading if the bytes are not the ones written.
    const size_t lastStart = text.size() >= 2 ? text.rfind('\n', text.size() - 2) : std::string_view::npos;
    // For "H\nC\n" the search starts at index 2, before the final line end, and finds the break at
    // 1, so the check line starts at 2. When there is no earlier break the only line is the check
    // line and the body is empty.
    const size_t checkStart = lastStart == std::string_view::npos ? 0 : lastStart + 1;
    const std::string_view checkLine = text.substr(checkStart, text.size() - 1 - checkStart);
    uint32_t stored = 0;
    if (checkLine.substr(0, kCrcPrefix.size()) != kCrcPrefix || !ParseHex8(checkLine.substr(kCrcPrefix.size()), stored))
        return fail("cut short (no check line)");
    const std::string_view body = text.substr(0, checkStart);
    if (Checksum(body) != stored) return fail("check sum does not match");

    std::map<std::string, PrefValue> values;
    size_t pos = 0;
    size_t lineNumber = 0;
    std::string key;
    std::string str;
    while (pos < body.size()) {
        const size_t end = body.find('\n', pos);  // body ends in '\n', so always found
        const std::string_view line = body.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        const std::string where = "line " + std::to_string(lineNumber) + ": ";
        if (lineNumber == 1) {
            if (line.substr(0, kMagic.size() + 1) != std::string(kMagic) + " ") return fail(where + "not a preference file");
            int version = 0;
            if (!ParseIntField(line.substr(kMagic.size() + 1), version)) return fail(where + "bad version");
            if (version != kVersion) return fail(where + "unknown version " + std::to_string(version));
            continue;
        }
        // Tested before the entry is added, so exactly kMaxEntries entries pass and one more line
        // fails.
        if (values.size() >= kMaxEntries) return fail(where + "more than " + std::to_string(kMaxEntries) + " entries");
        const size_t s1 = line.find(' ');
        const size_t s2 = s1 == std::string_view::npos ? s1 : line.find(' ', s1 + 1);
        // Escaped fields hold no spaces, so a valid line has exactly two, the first right after
        // the one-letter type: "i vol 3" gives s1 = 1 and s2 = 5. A line ending at its second
        // space passes with an empty field, which is how an empty string is stored. An empty line
        // fails here, so line[0] below exists.
        if (s2 == std::string_view::npos || line.find(' ', s2 + 1) != std::string_view::npos || s1 != 1)
            return fail(where + "expected '<type> <key> <value>'");
        if (!Unescape(line.substr(2, s2 - 2), key)) return fail(where + "bad escape in the key");
        // Keys are compared after unescaping, so "A" and "%41" count as the same key.
        if (values.count(key)) return fail(where + "key appears twice");
        const std::string_view field = line.substr(s2 + 1);
        switch (line[0]) {
            case 'i': {
                int v = 0;
                if (!ParseIntField(field, v)) return fail(where + "bad int");
                values.emplace(key, v);
                break;
            }
            case 'f': {
                float v = 0;
                if (!ParseFloatField(field, v)) return fail(where + "bad float");
                values.emplace(key, v);
                break;
            }
            case 's':
                if (!Unescape(field, str)) return fail(where + "bad escape in the value");
                values.emplace(key, str);
                break;
            default: return fail(where + "unknown type '" + std::string(1, line[0]) + "'");
        }
    }
    // Reached when the text is a lone check line, since an empty body has the matching sum
    // 00000000.
    if (lineNumber == 0) return fail("no header line");
    return values;
}

// ---- loading ----

bool FilePreferenceStore::ReadValues(const std::string& path, std::map<std::string, PrefValue>& values,
                                     std::string& why, bool& missing) const {
    std::string text;
    if (!ReadAll(path, kMaxFileBytes, text, why, missing)) return false;
    auto decoded = Decode(text);
    if (!decoded) {
        why = decoded.error();
        return false;
    }
    // Assigned only after a full decode, so a failed attempt leaves the caller's map as it was and
    // Load can reuse it for the backup.
    values = std::move(*decoded);
    return true;
}

// Returns the new path, or an empty string when the file could not be moved. Numbers are tried
// upward from 1, so with ".corrupt-1" taken the file becomes ".corrupt-2".
std::string FilePreferenceStore::KeepAside(const std::string& path) {
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        const std::string target = path + ".corrupt-" + std::to_string(n);
        // link() refuses an existing name, so an earlier kept file can never be replaced.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            SyncFolder(folder_);
            return target;
        }
        if (errno == EEXIST) continue;
        // No hard links here (some mounted file systems): rename into a name checked free.
        if (Exists(target)) continue;
        if (::rename(path.c_str(), target.c_str()) == 0) {
            SyncFolder(folder_);
            return target;
        }
        return "";
    }
    return "";
}

// Reports where the values came from. Each outcome replaces the whole set and clears the dirty
// flag, so loading by itself does not lead to a save.
FilePreferenceStore::LoadSource FilePreferenceStore::Load() {
    lastError_.clear();
    RemoveStaleTemps(folder_, fileName_);
    mainFileLocked_ = false;
    std::map<std::string, PrefValue> values;
    std::string why;
    bool missing = false;
    const std::string mainPath = FilePath();
    if (ReadValues(mainPath, values, why, missing)) {
        ReplaceValues(std::move(values));
        ClearDirty();
        return LoadSource::File;
    }
    if (!missing) {
        lastError_ = mainPath + ": " + why;
        const std::string aside = KeepAside(mainPath);
        if (aside.empty()) {
            // Save refuses while this is set, which keeps the damaged file from being replaced.
            // The next Load clears it and tries again.
            mainFileLocked_ = true;
            Log::Error("Preferences file " + mainPath + " is damaged (" + why +
                       ") and could not be moved aside; it will not be written over");
        } else {
            Log::Warning("Preferences file " + mainPath + " is damaged (" + why + "); kept as " + aside);
        }
    }

    const std::string bakPath = BackupPath();
    bool bakMissing = false;
    std::string bakWhy;
    // Uses its own flag and message because those of the main file are still needed below, to
    // choose the log text.
    if (ReadValues(bakPath, values, bakWhy, bakMissing)) {
        if (missing) Log::Info("Preferences file " + mainPath + " missing; read " + bakPath);
        else Log::Warning("Preferences restored from " + bakPath);
        ReplaceValues(std::move(values));
        // The main file is not rewritten here; that waits until a later change makes the values
        // dirty.
        ClearDirty();
        return LoadSource::Backup;
    }
    if (!bakMissing) {
        const std::string aside = KeepAside(bakPath);
        Log::Warning("Preferences backup " + bakPath + " is damaged (" + bakWhy + ")" +
                     (aside.empty() ? std::string() : "; kept as " + aside));
    }
    // With both files absent, as at a first start, nothing was lost and no warning is due.
    if (!missing || !bakMissing) Log::Warning("Preferences start from defaults");
    ReplaceValues({});
    ClearDirty();
    return LoadSource::Defaults;
}

// ---- saving ----

bool FilePreferenceStore::Fault(SaveStep step) const { return faultHook_ && faultHook_(step); }

// The common end of every failed save: records the reason, sets the wait before the next attempt
// and returns false, so that callers can return its result directly.
bool FilePreferenceStore::SaveFailed(const std::string& why) {
    lastError_ = why;
    Log::Error("Preferences not saved to " + FilePath() + ": " + why);
    // Successive failures wait 30, 60, 120, 240, 480 and 960 calls, then 1800 from there on. Save
    // sets the delay back to 0 after a success, so the next failure starts at 30 again.
    retryDelay_ = retryDelay_ == 0 ? kFirstRetryDelay : std::min(retryDelay_ * 2, kLongestRetryDelay);
    framesToWait_ = retryDelay_;
    return false;
}

// Does nothing and succeeds when no value has changed. A direct call ignores the retry wait, which
// only EndOfFrame observes.
bool FilePreferenceStore::Save() {
    if (!Dirty()) return true;
    if (mainFileLocked_) return SaveFailed("the damaged file in its place could not be moved aside");
    // WriteFile has already passed its failure through SaveFailed. The values stay dirty, which is
    // what makes EndOfFrame try again.
    if (!WriteFile(Encode(Values()))) return false;
    ClearDirty();
    ++writesDone_;
    retryDelay_ = 0;
    framesToWait_ = 0;
    lastError_.clear();
    return true;
}

void FilePreferenceStore::EndOfFrame() {
    if (!Dirty()) return;
    // With a wait of 30, thirty calls count down and the next one saves.
    if (framesToWait_ > 0) {
        --framesToWait_;
        return;
    }
    Save();
}

// Makes the current main file the backup, just before WriteFile replaces it. Failure is only
// logged, because a stale backup is no reason to give up the save.
void FilePreferenceStore::KeepBackup() {
    const std::string mainPath = FilePath();
    if (!Exists(mainPath)) return;
    // Only a good file becomes the backup; a bad one must not push out the last good copy.
    std::map<std::string, PrefValue> ignored;
    std::string why;
    bool missing = false;
    if (!ReadValues(mainPath, ignored, why, missing)) {
        Log::Warning("Preferences backup not refreshed: " + mainPath + " " + why);
        return;
    }
    const std::string bakPath = BackupPath();
    const std::string bakTemp = bakPath + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter_);
    bool made = false;
    if (Fault(SaveStep::KeepBackup)) {
        errno = EIO;
    } else if (::link(mainPath.c_str(), bakTemp.c_str()) == 0) {
        // The link is a second name for the same file, not a copy. It keeps the old contents
        // because WriteFile renames a new file over the main name; writing into the main file in
        // place would change the backup too.
        made = true;
    } else {
        // No hard links: copy the bytes instead.
        std::string bytes;
        if (ReadAll(mainPath, kMaxFileBytes, bytes, why, missing)) {
            const int fd = ::open(bakTemp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
            if (fd >= 0) {
                made = WriteAll(fd, bytes) && ::fsync(fd) == 0;
                // close stands first so that it runs even when writing failed; the other way
                // round, a false made would skip it and leak the descriptor.
                made = ::close(fd) == 0 && made;
                if (!made) ::unlink(bakTemp.c_str());
            }
        }
    }
    // The previous backup keeps its name until the new one is complete, and a failure here removes
    // only the temporary.
    if (made && ::rename(bakTemp.c_str(), bakPath.c_str()) != 0) {
        ::unlink(bakTemp.c_str());
        made = false;
    }
    if (!made) Log::Warning("Preferences backup not refreshed: " + ErrnoText(errno));
}

// Returns true once the new bytes stand under the main name; earlier failures leave the main file
// untouched. The Fault calls let the hook make a chosen step fail with a typical error, through
// the same handling as a real one.
bool FilePreferenceStore::WriteFile(const std::string& bytes) {
    std::string why;
    if (Fault(SaveStep::CreateFolder)) return SaveFailed("cannot create folder " + folder_ + ": " + ErrnoText(EACCES));
    if (!MakeFolders(folder_, why)) return SaveFailed(why);

    const std::string mainPath = FilePath();
    std::string temp;
    int fd = -1;
    // O_EXCL refuses a name already in use, and the counter then supplies another. Any other error
    // would likely repeat, so it ends the loop at once.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = mainPath + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++tempCounter_);
        if (Fault(SaveStep::OpenTemp)) {
            errno = EACCES;
            break;
        }
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return SaveFailed("cannot create " + temp + ": " + ErrnoText(errno));

    // The error number arrives as an argument because the close and unlink here may overwrite
    // errno before the message is built.
    auto abandon = [&](const std::string& what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        return SaveFailed(what + ": " + ErrnoText(err));
    };
    if (Fault(SaveStep::WriteTemp)) return abandon("cannot write " + temp, ENOSPC);
    if (!WriteAll(fd, bytes)) return abandon("cannot write " + temp, errno);
    if (Fault(SaveStep::SyncTemp)) return abandon("cannot flush " + temp, EIO);
    // Must come before the rename; otherwise a power loss could leave the main name on a file
    // whose contents never reached the disk.
    if (::fsync(fd) != 0) return abandon("cannot flush " + temp, errno);
    const int closed = ::close(fd);
    // Tells abandon that the descriptor is gone. Closing the number again could hit another file
    // opened since.
    fd = -1;
    if (closed != 0) return abandon("cannot close " + temp, errno);

    // The place matters: the new contents are already complete on disk, and the main name still
    // holds the previous save, which is the one to keep.
    KeepBackup();

    if (Fault(SaveStep::Replace)) return abandon("cannot replace " + mainPath, EIO);
    // Up to here the old preferences are in force, and from here the new ones. The temporary lies
    // in the same folder, so rename stays on one file system and replaces the file in a single
    // step.
    if (::rename(temp.c_str(), mainPath.c_str()) != 0) return abandon("cannot replace " + mainPath, errno);

    // The new file is in place; a folder that cannot be flushed only weakens durability.
    const int dirFd = Fault(SaveStep::SyncFolder) ? -1 : ::open(folder_.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // EINVAL means that this file system cannot flush a folder, which is not worth a warning at
    // every save.
    if (dirFd < 0 || (::fsync(dirFd) != 0 && errno != EINVAL)) Log::Warning("Preferences folder " + folder_ + " not flushed");
    if (dirFd >= 0) ::close(dirFd);
    return true;
}

}  // namespace engine
