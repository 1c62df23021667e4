// The persistent preference store: typed values by key, the default given at the call site.
//
// Values are integers, floats or strings; reading a key stored with another type gives the
// default. Stores that persist write their changes at the end of the frame that made them
// (EndOfFrame, called by the World), never in the middle of a frame.
#pragma once

#include <string>

namespace engine {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;
    virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual float GetFloat(const std::string& key, float defaultValue = 0) const = 0;
    virtual void SetFloat(const std::string& key, float value) = 0;
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = "") const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual bool HasKey(const std::string& key) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;
    // Writes pending changes to storage, if the store has any; returns false when writing failed.
    virtual bool Save() { return true; }
    virtual void EndOfFrame() { Save(); }
};

}  // namespace engine
