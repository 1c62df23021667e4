// Each loader under hostile bytes: it must answer with a value or a reason, and stay consistent.
#include "fuzz/FuzzFeeds.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <variant>

#include "core/LevelMap.h"
#include "engine/store/FilePreferenceStore.h"
#include "engine/anim/SkeletonData.h"
#include "progress/HeroSkinDatas.h"
#include "scenes/GameScene.h"
#include "services/EffectTemplates.h"
#include "services/SoundList.h"

namespace fuzz {

namespace {

[[noreturn]] void Broken(const char* what) {
    std::fprintf(stderr, "fuzz: broken promise: %s\n", what);
    std::abort();
}

void Expect(bool holds, const char* what) {
    if (!holds) Broken(what);
}

}  // namespace

void FeedPreferences(std::string_view bytes) {
    std::string error;
    const auto values = engine::FilePreferenceStore::Decode(bytes, &error);
    if (!values) {
        Expect(!error.empty(), "a refused preference file says why");
        return;
    }
    // What was accepted writes back to a file that reads as the same values.
    const std::string again = engine::FilePreferenceStore::Encode(*values);
    const auto reread = engine::FilePreferenceStore::Decode(again, &error);
    Expect(reread.has_value(), "an encoded preference file decodes");
    Expect(reread->size() == values->size(), "a preference round trip keeps every key");
    Expect(engine::FilePreferenceStore::Encode(*reread) == again, "a preference round trip is stable");
}

void FeedLevelMap(std::string_view bytes) {
    const core::LevelMapResult map = core::ParseLevelMap(bytes);
    if (!map.ok()) return;
    // A map that reads is also built into a level, which checks what the board needs.
    std::string error;
    const engine::TemplatePtr level = scenes::LevelTemplateFromText("fuzz.tmj", std::string(bytes), &error);
    Expect(level != nullptr || !error.empty(), "a refused level says why");
}

void FeedSkins(std::string_view bytes) {
    const progress::HeroSkinDatas::LoadResult r = progress::HeroSkinDatas::Parse(bytes);
    if (const std::string* error = std::get_if<std::string>(&r)) Expect(!error->empty(), "a refused skin list says why");
}

void FeedSounds(std::string_view bytes) {
    const services::SoundListResult r = services::SoundList::Parse(bytes);
    if (!r.ok()) Expect(r.Sounds().empty(), "a refused sound list holds no sounds");
}

void FeedEffects(std::string_view bytes) {
    const services::EffectTemplatesResult r = services::EffectTemplates::Parse(bytes);
    (void)r.ok();
}

void FeedSkeleton(std::string_view bytes) {
    const engine::SkeletonDataResult r = engine::SkeletonData::Parse(bytes);
    Expect(r.ok() == (r.data != nullptr), "skeleton data comes with no error, and an error with no data");
}

const std::vector<FuzzTarget>& Targets() {
    static const std::vector<FuzzTarget> targets = {
        {"prefs", &FeedPreferences}, {"levelmap", &FeedLevelMap}, {"skins", &FeedSkins},
        {"sounds", &FeedSounds},     {"effects", &FeedEffects},   {"skeleton", &FeedSkeleton},
    };
    return targets;
}

Feed FindFeed(const std::string& name) {
    for (const FuzzTarget& t : Targets())
        if (name == t.name) return t.feed;
    return nullptr;
}

}  // namespace fuzz
