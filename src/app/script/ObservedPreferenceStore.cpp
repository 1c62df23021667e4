// ObservedPreferenceStore: writes forwarded and told.
#include "app/script/ObservedPreferenceStore.h"

#include "engine/data/Json.h"
#include "engine/scene/World.h"

namespace script {

using engine::JsonValue;

// Setting or deleting a single key changes the wrapped store first and is then posted on the
// world's log as a "pref" happening, so the store already holds the change when the post is made.
// If the log is not wanted, Posted returns before building its object, and the write still stands.
void ObservedPreferenceStore::Posted(const std::string& key, const JsonValue& value) {
    engine::HappeningLog& log = world_.Happenings();
    if (!log.Wanted()) return;
    JsonValue f = JsonValue::MakeObject();
    f.Set("key", JsonValue::MakeString(key));
    f.Set("value", value);
    log.Post("pref", f);
}

void ObservedPreferenceStore::SetInt(const std::string& key, int value) {
    inner_.SetInt(key, value);
    Posted(key, JsonValue::MakeNumber(value));
}

void ObservedPreferenceStore::SetFloat(const std::string& key, float value) {
    inner_.SetFloat(key, value);
    Posted(key, JsonValue::MakeNumber(static_cast<double>(value)));
}

void ObservedPreferenceStore::SetString(const std::string& key, const std::string& value) {
    inner_.SetString(key, value);
    Posted(key, JsonValue::MakeString(value));
}

void ObservedPreferenceStore::DeleteKey(const std::string& key) {
    inner_.DeleteKey(key);
    // A deletion goes out under the same name as a write, with a default-made JsonValue where the
    // number or string would be.
    Posted(key, JsonValue());
}

JsonValue ObservedPreferenceStore::AllValues() const {
    JsonValue all = JsonValue::MakeObject();
    for (const auto& [key, value] : inner_.Values()) {
        // Whatever is neither int nor float is read as a string, and std::get throws on another
        // type, so a new kind of stored value needs its own branch here.
        if (const int* i = std::get_if<int>(&value)) all.Set(key, JsonValue::MakeNumber(*i));
        else if (const float* f = std::get_if<float>(&value)) all.Set(key, JsonValue::MakeNumber(static_cast<double>(*f)));
        else all.Set(key, JsonValue::MakeString(std::get<std::string>(value)));
    }
    return all;
}

}  // namespace script
