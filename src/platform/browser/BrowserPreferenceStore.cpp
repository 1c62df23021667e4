// Preference records to and from JSON, and the change sets IndexedDB commits.
#include "platform/browser/BrowserPreferenceStore.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "engine/data/Json.h"
#include "engine/data/Log.h"

namespace platform {

namespace {

// Turns preference values into JSON records and back, and works out which values differ from those
// last committed. Load fills the base store and committed_ from the same records, so a later Save
// has the right baseline to compare with. Save passes on just the differences and moves committed_
// forward once the commit function has accepted them; after a refusal the same changes are
// computed again. EndOfFrame drives Save while the store is dirty, held back after refusals by a
// frame countdown that this constant caps.
constexpr int kMaxRetryFrames = 600;

// Copies the raw bits, so no decimal rounding takes place: 1.0f becomes "3f800000". The nine chars
// are eight digits and the terminator.
std::string FloatBits(float f) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &f, sizeof bits);
    char text[9];
    std::snprintf(text, sizeof text, "%08x", bits);
    return text;
}

// Reverses FloatBits and accepts just its form: uppercase digits or another length fail, and `out`
// is then left untouched.
bool ParseFloatBits(const std::string& text, float& out) {
    if (text.size() != 8) return false;
    std::uint32_t bits = 0;
    for (char c : text) {
        bits <<= 4;
        if (c >= '0' && c <= '9') bits |= static_cast<std::uint32_t>(c - '0');
        else if (c >= 'a' && c <= 'f') bits |= static_cast<std::uint32_t>(c - 'a' + 10);
        else return false;
    }
    std::memcpy(&out, &bits, sizeof out);
    return true;
}

// The value of a record, or why it is not one.
bool DecodeRecord(const engine::JsonValue& record, std::string& key, engine::PrefValue& value, std::string& why) {
    // The comma expression stores the reason and yields false, so a rejection fits in one return.
    if (!record.IsObject()) return why = "not an object", false;
    const engine::JsonValue& k = record["k"];
    const engine::JsonValue& t = record["t"];
    const engine::JsonValue& v = record["v"];
    if (!k.IsString()) return why = "the key is not a string", false;
    key = k.AsString();
    const std::string type = t.AsString("");
    if (type == "i") {
        if (!v.IsNumber()) return why = "an int that is not a number", false;
        const double d = v.AsNumber();
        // The range test is negated so that NaN fails too, and it comes before the cast because
        // converting an out-of-range double to int is undefined. 2.5 fails the floor test, since 2
        // is not 2.5.
        if (!(d >= -2147483648.0 && d <= 2147483647.0) || std::floor(d) != d) return why = "an int that is not a whole int", false;
        value = static_cast<int>(d);
        return true;
    }
    if (type == "f") {
        float f = 0;
        if (!v.IsString() || !ParseFloatBits(v.AsString(), f)) return why = "a float that is not 8 hex digits", false;
        value = f;
        return true;
    }
    if (type == "s") {
        if (!v.IsString()) return why = "a string that is not a string", false;
        value = v.AsString();
        return true;
    }
    return why = "an unknown type", false;
}

}  // namespace

std::string BrowserPreferenceStore::EncodeRecord(const std::string& key, const engine::PrefValue& value) {
    std::string out = "{\"k\":";
    engine::AppendJsonString(out, key);
    if (const int* i = std::get_if<int>(&value)) {
        out += ",\"t\":\"i\",\"v\":" + std::to_string(*i);
    } else if (const float* f = std::get_if<float>(&value)) {
        out += ",\"t\":\"f\",\"v\":\"" + FloatBits(*f) + "\"";
    } else {
        out += ",\"t\":\"s\",\"v\":";
        engine::AppendJsonString(out, std::get<std::string>(value));
    }
    out += "}";
    return out;
}

std::string BrowserPreferenceStore::Changes(const std::map<std::string, engine::PrefValue>& from,
                                            const std::map<std::string, engine::PrefValue>& to) {
    std::string puts, dels;
    for (const auto& [key, value] : to) {
        const auto old = from.find(key);
        // Variant equality compares the held type as well, so int 1 replaced by float 1.0 counts
        // as a change.
        if (old != from.end() && old->second == value) continue;
        if (!puts.empty()) puts += ",";
        puts += EncodeRecord(key, value);
    }
    for (const auto& entry : from) {
        if (to.count(entry.first)) continue;
        if (!dels.empty()) dels += ",";
        engine::AppendJsonString(dels, entry.first);
    }
    if (puts.empty() && dels.empty()) return "";
    return "{\"put\":[" + puts + "],\"del\":[" + dels + "]}";
}

BrowserPreferenceStore::LoadReport BrowserPreferenceStore::Load(const std::string& recordsJson) {
    LoadReport report;
    std::map<std::string, engine::PrefValue> values;
    const engine::Result<engine::JsonValue> parsed = engine::ParseJson(recordsJson);
    if (!parsed || !parsed->IsArray()) {
        report.error = parsed ? "not a list of records" : parsed.error();
        engine::Log::Warning("Stored preferences unreadable, starting from the defaults: " + report.error);
    } else {
        for (const engine::JsonValue& item : parsed->Items()) {
            // Wrapped with the IndexedDB key it was found under, which must be the record's own.
            const bool wrapped = item.IsObject() && item.Has("r");
            const engine::JsonValue& record = wrapped ? item["r"] : item;
            std::string key, why;
            engine::PrefValue value;
            bool ok = DecodeRecord(record, key, value, why);
            // Commits store a record under its own "k", so the two must agree.
            if (ok && wrapped && (!item["id"].IsString() || item["id"].AsString() != key)) ok = false, why = "stored under another key";
            // The first record with a key wins; a later one is set aside.
            if (ok && values.count(key)) ok = false, why = "the key appears twice";
            if (ok) {
                values[key] = std::move(value);
                ++report.loaded;
            } else {
                // The whole item is dumped, wrapper included, because setting it aside needs the
                // "id" to delete the stored entry.
                report.malformed.push_back(item.Dump());
                engine::Log::Warning("Stored preference set aside (" + why + "): " + item.Dump());
            }
        }
    }
    // Copied before the move below empties `values`. An unreadable text also gets here, with an
    // empty map.
    committed_ = values;
    ReplaceValues(std::move(values));
    ClearDirty();
    return report;
}

bool BrowserPreferenceStore::Save() {
    if (!Dirty()) return true;
    const std::string changes = Changes(committed_, Values());
    // Dirty without a difference: a value went from 3 to 5 and back to 3 between saves.
    if (changes.empty()) {
        ClearDirty();
        return true;
    }
    if (!commit_ || !commit_(changes)) {
        // Successive refusals wait 30, 60, 120, 240, 480 and then 600 frames; a success sets the
        // delay back to 0.
        retryDelay_ = retryDelay_ == 0 ? 30 : std::min(retryDelay_ * 2, kMaxRetryFrames);
        framesToWait_ = retryDelay_;
        engine::Log::Error("Preferences not stored: no IndexedDB; they are kept for this visit only");
        return false;
    }
    committed_ = Values();
    ClearDirty();
    retryDelay_ = 0;
    ++commitsDone_;
    return true;
}

// With a wait of 30, thirty dirty frames pass and the next one saves. A direct call to Save
// ignores the countdown.
void BrowserPreferenceStore::EndOfFrame() {
    if (!Dirty()) return;
    if (framesToWait_ > 0) {
        --framesToWait_;
        return;
    }
    Save();
}

}  // namespace platform
