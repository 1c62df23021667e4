// A preference store that tells: every value written posts a "pref" happening {key, value} on the
// world's HappeningLog, then goes to the store underneath (memory or file), which keeps it.
#pragma once

#include <map>
#include <string>

#include "engine/store/MemoryPreferenceStore.h"

namespace engine {
class World;
class JsonValue;
}

namespace script {

class ObservedPreferenceStore final : public engine::PreferenceStore {
public:
    // `inner` is not owned and must outlive this; `world` posts the happenings.
    ObservedPreferenceStore(engine::MemoryPreferenceStore& inner, engine::World& world) : inner_(inner), world_(world) {}

    int GetInt(const std::string& key, int defaultValue = 0) const override { return inner_.GetInt(key, defaultValue); }
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override { return inner_.GetFloat(key, defaultValue); }
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override {
        return inner_.GetString(key, defaultValue);
    }
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override { return inner_.HasKey(key); }
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override { inner_.DeleteAll(); }
    bool Save() override { return inner_.Save(); }
    void EndOfFrame() override { inner_.EndOfFrame(); }

    // Every key and its value as JSON (numbers and strings), sorted by key.
    engine::JsonValue AllValues() const;

private:
    void Posted(const std::string& key, const engine::JsonValue& value);
    engine::MemoryPreferenceStore& inner_;
    engine::World& world_;
};

}  // namespace script
