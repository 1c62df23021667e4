// The program's build and its content files, as one word.
#include "app/desktop/ArtVersion.h"

#include <link.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

namespace desktop {

namespace {

// The main program's GNU build ID in hex, from its loaded notes; empty when it carries none.
std::string BuildId() {
    std::string id;
    // The callback captures nothing, as a C function pointer requires, so the string travels
    // through the void* argument and is cast back inside.
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* out) {
            // The first object is the program itself.
            for (int i = 0; i < info->dlpi_phnum; ++i) {
                const ElfW(Phdr)& h = info->dlpi_phdr[i];
                if (h.p_type != PT_NOTE) continue;
                const auto* at = reinterpret_cast<const unsigned char*>(info->dlpi_addr + h.p_vaddr);
                const unsigned char* end = at + h.p_memsz;
                // A whole header must fit before the segment's end, otherwise the copy below would
                // read past it.
                while (at + sizeof(ElfW(Nhdr)) <= end) {
                    ElfW(Nhdr) note;
                    std::memcpy(&note, at, sizeof note);
                    const unsigned char* name = at + sizeof note;
                    // Name and descriptor are each padded to a multiple of four bytes: a size of 4
                    // stays 4, while 5 becomes 8.
                    const unsigned char* desc = name + ((note.n_namesz + 3) & ~3u);
                    if (desc + note.n_descsz > end) break;
                    // The name size of 4 includes the terminating null, which memcmp compares as
                    // well.
                    if (note.n_type == NT_GNU_BUILD_ID && note.n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
                        auto* text = static_cast<std::string*>(out);
                        for (unsigned k = 0; k < note.n_descsz; ++k) {
                            char hex[3];
                            std::snprintf(hex, sizeof hex, "%02x", desc[k]);
                            *text += hex;
                        }
                        // A nonzero return ends dl_iterate_phdr.
                        return 1;
                    }
                    at = desc + ((note.n_descsz + 3) & ~3u);
                }
            }
            // Also stops after the first object when no ID was found, so a shared library's ID is
            // never taken for the program's.
            return 1;
        },
        &id);
    return id;
}

std::string ProgramStamp() {
    const std::string id = BuildId();
    // The "build" and "program" prefixes keep the two kinds of stamp from being mistaken for each
    // other.
    if (!id.empty()) return "build " + id;
    struct stat s {};
    if (stat("/proc/self/exe", &s) != 0) return {};
    return "program " + std::to_string(static_cast<long long>(s.st_size)) + " " + std::to_string(static_cast<long long>(s.st_mtim.tv_sec)) +
           "." + std::to_string(static_cast<long long>(s.st_mtim.tv_nsec));
}

}  // namespace

std::string ArtVersion(const std::string& contentRoot) {
    std::string version = ProgramStamp();
    // Without a program stamp the content is not even listed, and the caller gets the empty word.
    if (version.empty()) return {};
    std::vector<std::string> files;
    std::error_code ec;
    for (std::filesystem::recursive_directory_iterator it(contentRoot, ec), end; !ec && it != end; it.increment(ec)) {
        struct stat s {};
        // stat follows symbolic links, so a link to a regular file counts with its target's size
        // and time. Directories are skipped here, but the iterator still descends into them.
        if (stat(it->path().c_str(), &s) != 0 || !S_ISREG(s.st_mode)) continue;
        files.push_back(std::filesystem::relative(it->path(), contentRoot, ec).string() + " " +
                        std::to_string(static_cast<long long>(s.st_size)) + " " + std::to_string(static_cast<long long>(s.st_mtim.tv_sec)) +
                        "." + std::to_string(static_cast<long long>(s.st_mtim.tv_nsec)));
    }
    // Directory iteration has no specified order; sorting gives an unchanged tree the same hash on
    // each run.
    std::sort(files.begin(), files.end());
    // FNV-1a of the list: the word goes into every kept picture's file, so it stays short.
    std::uint64_t h = 14695981039346656037ull;
    // The newline added to each entry makes the boundaries between entries part of the hash.
    for (const std::string& f : files)
        for (const char c : f + '\n') {
            // Without the cast, a negative char would be sign-extended and flip the upper bits
            // too, giving a hash that depends on the platform's char signedness.
            h ^= static_cast<unsigned char>(c);
            h *= 1099511628211ull;
        }
    // Sixteen hex digits and the terminating null.
    char hash[17];
    std::snprintf(hash, sizeof hash, "%016llx", static_cast<unsigned long long>(h));
    return version + ", content " + std::to_string(files.size()) + " files " + hash;
}

}  // namespace desktop
