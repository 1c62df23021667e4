// Preference store held in memory: what tests and `--prefs`-less headless runs use, and the
// in-memory half of the file store.
#pragma once

#include <map>
#include <string>
#include <variant>

#include "engine/store/PreferenceStore.h"

namespace engine {

using PrefValue = std::variant<int, float, std::string>;

class MemoryPreferenceStore : public PreferenceStore {
public:
    int GetInt(const std::string& key, int defaultValue = 0) const override;
    void SetInt(const std::string& key, int value) override;
    float GetFloat(const std::string& key, float defaultValue = 0) const override;
    void SetFloat(const std::string& key, float value) override;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const override;
    void SetString(const std::string& key, const std::string& value) override;
    bool HasKey(const std::string& key) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    // Sorted by key, so a saved file is stable.
    const std::map<std::string, PrefValue>& Values() const { return values_; }
    void ReplaceValues(std::map<std::string, PrefValue> values) { values_ = std::move(values); }
    bool Dirty() const { return dirty_; }

protected:
    void ClearDirty() { dirty_ = false; }

private:
    void Put(const std::string& key, PrefValue value);
    std::map<std::string, PrefValue> values_;
    bool dirty_ = false;
};

}  // namespace engine
