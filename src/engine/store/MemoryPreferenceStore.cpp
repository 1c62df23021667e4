// In-memory preference values.
#include "engine/store/MemoryPreferenceStore.h"

namespace engine {

int MemoryPreferenceStore::GetInt(const std::string& key, int defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // get_if gives null when the variant holds another type, and nothing is converted: after
    // SetInt("a", 3), GetFloat("a", 1.5f) returns 1.5 although HasKey("a") is true.
    if (const int* v = std::get_if<int>(&it->second)) return *v;
    return defaultValue;
}

float MemoryPreferenceStore::GetFloat(const std::string& key, float defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const float* v = std::get_if<float>(&it->second)) return *v;
    return defaultValue;
}

std::string MemoryPreferenceStore::GetString(const std::string& key, const std::string& defaultValue) const {
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    if (const std::string* v = std::get_if<std::string>(&it->second)) return *v;
    return defaultValue;
}

void MemoryPreferenceStore::SetInt(const std::string& key, int value) { Put(key, value); }
void MemoryPreferenceStore::SetFloat(const std::string& key, float value) { Put(key, value); }
void MemoryPreferenceStore::SetString(const std::string& key, const std::string& value) { Put(key, value); }

bool MemoryPreferenceStore::HasKey(const std::string& key) const { return values_.count(key) != 0; }

void MemoryPreferenceStore::DeleteKey(const std::string& key) {
    // Erasing an absent key removes nothing and leaves the flag alone, so it causes no needless
    // save.
    if (values_.erase(key)) dirty_ = true;
}

void MemoryPreferenceStore::DeleteAll() {
    // Tested before the clear, since afterwards the map is always empty and the deletion would
    // never be marked as unsaved.
    if (!values_.empty()) dirty_ = true;
    values_.clear();
}

void MemoryPreferenceStore::Put(const std::string& key, PrefValue value) {
    auto it = values_.find(key);
    // Variant equality compares the held type first, so int 1 over float 1.0 counts as a change,
    // while setting the same int again does not.
    if (it != values_.end() && it->second == value) return;
    values_[key] = std::move(value);
    dirty_ = true;
}

}  // namespace engine
