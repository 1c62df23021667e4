// One libFuzzer target; QM_FUZZ_TARGET names the loader it feeds (see FuzzFeeds.h).
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/data/Log.h"
#include "fuzz/FuzzFeeds.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const fuzz::Feed feed = [] {
        // The loaders' warnings would only slow the run down.
        engine::Log::SetEnabled(false);
        const fuzz::Feed f = fuzz::FindFeed(QM_FUZZ_TARGET);
        if (!f) {
            std::fprintf(stderr, "no fuzz target named %s\n", QM_FUZZ_TARGET);
            std::abort();
        }
        return f;
    }();
    feed(std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
