// The loaders the fuzzers feed, by target name: one function per kind of file the game reads.
//
// Contract: each feed hands arbitrary bytes to one loader and checks what the loader promises
// (a value or an error text, never both missing; a value that re-encodes reads back the same).
// A broken promise aborts, so libFuzzer and the regression test both see it. The fuzz targets
// (FuzzTarget.cpp, built when QM_FUZZ is on) and the ordinary test run
// (tests/fuzz/FuzzRegressionTest.cpp) share these, so a kept crash input replays what was fuzzed.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

using Feed = void (*)(std::string_view bytes);

struct FuzzTarget {
    const char* name;  // also the folder name under fuzz/corpus/ and fuzz/regressions/
    Feed feed;
};

// Every target, in a fixed order: prefs, levelmap, skins, sounds, effects, skeleton, shop, library.
const std::vector<FuzzTarget>& Targets();
// The feed named `name`, or null.
Feed FindFeed(const std::string& name);

void FeedPreferences(std::string_view bytes);
void FeedLevelMap(std::string_view bytes);
void FeedSkins(std::string_view bytes);
void FeedSounds(std::string_view bytes);
void FeedEffects(std::string_view bytes);
void FeedSkeleton(std::string_view bytes);
// The shop and library catalogues. The library's figures are the shipped ones, read from the
// content folder once each; any other figure path is refused as a missing file would be.
void FeedShop(std::string_view bytes);
void FeedLibrary(std::string_view bytes);

}  // namespace fuzz
