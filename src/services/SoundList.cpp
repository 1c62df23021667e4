// Parsing and checking the sound list.
#include "services/SoundList.h"

#include <cmath>
#include <memory>

#include "engine/data/Json.h"
#include "engine/data/Log.h"

namespace services {

namespace {

using engine::JsonValue;

// Bounds read as people write them ("100", "0.1"), not in the log's shortest float form.
std::string BoundText(float v) {
    // Whole bounds lose their decimals: 600 truncates to 600, compares equal and prints "600". A
    // bound of 0.1 truncates to 0, differs from it and goes through FloatText instead.
    const auto whole = static_cast<long long>(v);
    return static_cast<float>(whole) == v ? std::to_string(whole) : engine::FloatText(v);
}

// The finite test matters because NaN is neither below `lo` nor above `hi`, so a range check alone
// would let it through.
bool IsFinite(const JsonValue& v) { return v.IsNumber() && std::isfinite(v.AsNumber()); }

// Reads an optional number within [lo, hi]; an absent member keeps `value`.
bool ReadNumber(const JsonValue& entry, const char* key, float lo, float hi, float& value, std::string& why) {
    const JsonValue* v = entry.Find(key);
    if (!v) return true;
    // Both ends are allowed: a volume of 0 or 1 passes and 1.01 is refused. `value` is written
    // only after this test, so a refused number never reaches the entry.
    if (!IsFinite(*v) || v->AsNumber() < lo || v->AsNumber() > hi) {
        why = "'" + std::string(key) + "' must be a number from " + BoundText(lo) + " to " +
              BoundText(hi);
        return false;
    }
    value = v->AsFloat();
    return true;
}

// Fills `out` field by field and stops at the first error, so after a false return `out` may be
// half filled and must be dropped, as Parse does. `why` names only the field; Parse puts the file
// and the entry in front.
bool ReadEntry(const JsonValue& entry, SoundListEntry& out, std::string& why) {
    if (!entry.IsObject()) {
        why = "must be an object";
        return false;
    }
    // An unknown member is an error, so a misspelt "volme" is reported rather than leaving the
    // volume silently at its default. A new field has to be added to this list as well as read
    // below.
    for (const auto& [key, value] : entry.Members()) {
        (void)value;
        if (key != "name" && key != "type" && key != "volume" && key != "pitch" && key != "loop" && key != "clip") {
            why = "unknown field '" + key + "'";
            return false;
        }
    }
    const JsonValue& type = entry["type"];
    const std::optional<AudioType> audioType = AudioTypeFromName(type.AsString());
    if (!audioType) {
        why = type.IsString() ? "'type' names no sound: '" + type.AsString() + "'" : "'type' must be a sound name";
        return false;
    }
    out.sound.audioType = *audioType;
    if (!ReadNumber(entry, "volume", 0, 1, out.sound.volume, why)) return false;
    if (!ReadNumber(entry, "pitch", 0.1f, 4, out.sound.pitch, why)) return false;
    // An absent 'loop' keeps false, so an entry counts as music only when the list says so.
    if (const JsonValue* loop = entry.Find("loop")) {
        if (!loop->IsBool()) {
            why = "'loop' must be true or false";
            return false;
        }
        out.sound.loop = loop->AsBool();
    }
    const JsonValue& clip = entry["clip"];
    if (!clip.IsObject()) {
        why = "'clip' must be an object with 'length' and 'synth'";
        return false;
    }
    const JsonValue& length = clip["length"];
    // Zero is refused and exactly kMaxClipSeconds is accepted.
    if (!IsFinite(length) || length.AsNumber() <= 0 || length.AsNumber() > SoundList::kMaxClipSeconds) {
        why = "'clip.length' must be a number of seconds above 0 and at most " +
              BoundText(SoundList::kMaxClipSeconds);
        return false;
    }
    const JsonValue& synth = clip["synth"];
    if (!synth.IsString() || synth.AsString().empty()) {
        why = "'clip.synth' must be a text describing the sound";
        return false;
    }
    // The clip is filled in while it is still writable; once moved into the entry it is held as a
    // pointer to const.
    auto made = std::make_shared<engine::AudioClip>();
    made->name = entry["name"].AsString();
    made->lengthSeconds = length.AsFloat();
    out.sound.clip = std::move(made);
    out.synth = synth.AsString();
    return true;
}

}  // namespace

// Copies the entries in their order without the synth texts. Each copied Sound shares its clip
// with the entry through the shared pointer, so no clip is duplicated.
std::vector<Sound> SoundList::Sounds() const {
    std::vector<Sound> sounds;
    sounds.reserve(entries.size());
    for (const SoundListEntry& e : entries) sounds.push_back(e.sound);
    return sounds;
}

// All or nothing: the first bad entry returns an error, and the entries read before it are thrown
// away with `result`.
engine::Result<SoundList> SoundList::Parse(std::string_view json, const std::string& source) {
    auto fail = [&](const std::string& why) { return engine::Error{source + ": " + why}; };
    const engine::Result<JsonValue> parsed = engine::ParseJson(json);
    if (!parsed) return fail(parsed.error());
    const JsonValue& list = (*parsed)["sounds"];
    if (!parsed->IsObject() || !list.IsArray()) return fail("expected an object with a 'sounds' array");
    if (list.Size() > kMaxEntries) return fail("more than " + std::to_string(kMaxEntries) + " sounds");
    SoundList result;
    for (size_t i = 0; i < list.Size(); ++i) {
        const JsonValue& entry = list[i];
        const JsonValue& name = entry["name"];
        // People count from 1, so index 2 is reported as "sound 3", followed by its name when that
        // is a text.
        const std::string label = "sound " + std::to_string(i + 1) +
                                  (name.IsString() ? " ('" + name.AsString() + "')" : std::string());
        if (!name.IsString() || name.AsString().empty()) return fail(label + ": 'name' must be a text that is not empty");
        SoundListEntry e;
        std::string why;
        if (!ReadEntry(entry, e, why)) return fail(label + ": " + why);
        result.entries.push_back(std::move(e));
    }
    return result;
}

// The path serves twice: to find the file and to name it in Parse's errors.
engine::Result<SoundList> SoundList::Load(const engine::Resources& resources, const std::string& path) {
    return resources.Load(path, [&](std::string_view text) { return Parse(text, path); });
}

}  // namespace services
