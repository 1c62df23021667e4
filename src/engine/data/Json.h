// A small JSON document model and parser for content files (catalogues, skeletons, level maps).
//
// Objects keep their members in authored order (catalogues are read in that order). Parsing never
// throws: it returns the value or an error text naming the line and column. Nesting depth and
// input size are capped so that a hostile file costs bounded time and memory.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Result.h"

namespace engine {

class JsonValue {
public:
    enum class Kind { Null, Bool, Number, String, Array, Object };
    using Member = std::pair<std::string, JsonValue>;

    JsonValue() = default;
    static JsonValue MakeBool(bool b);
    static JsonValue MakeNumber(double d);
    static JsonValue MakeString(std::string s);
    static JsonValue MakeArray();
    static JsonValue MakeObject();

    Kind GetKind() const { return kind_; }
    bool IsNull() const { return kind_ == Kind::Null; }
    bool IsBool() const { return kind_ == Kind::Bool; }
    bool IsNumber() const { return kind_ == Kind::Number; }
    bool IsString() const { return kind_ == Kind::String; }
    bool IsArray() const { return kind_ == Kind::Array; }
    bool IsObject() const { return kind_ == Kind::Object; }

    bool AsBool(bool fallback = false) const { return kind_ == Kind::Bool ? bool_ : fallback; }
    double AsNumber(double fallback = 0) const { return kind_ == Kind::Number ? number_ : fallback; }
    float AsFloat(float fallback = 0) const;
    // The number as an int when it is one exactly (within int range); otherwise `fallback`.
    int AsInt(int fallback = 0) const;
    const std::string& AsString() const;  // empty when not a string
    std::string AsString(const std::string& fallback) const { return kind_ == Kind::String ? string_ : fallback; }

    // Arrays.
    const std::vector<JsonValue>& Items() const;  // empty when not an array
    size_t Size() const;
    const JsonValue& operator[](size_t index) const;  // null value when out of range
    void Push(JsonValue v);

    // Objects.
    const std::vector<Member>& Members() const;  // empty when not an object
    const JsonValue* Find(std::string_view key) const;
    const JsonValue& operator[](std::string_view key) const;  // null value when absent
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    void Set(std::string key, JsonValue v);
    // Adds a member without looking for an earlier one of the same name (the parser's path).
    void AppendMember(std::string key, JsonValue v) {
        if (kind_ != Kind::Object) *this = MakeObject();
        members_.emplace_back(std::move(key), std::move(v));
    }

    // Compact text, members in order; numbers that are integers print without a fraction.
    std::string Dump() const;

    static const JsonValue& Null();

private:
    friend struct JsonBuild;  // the parser fills values in place
    Kind kind_ = Kind::Null;
    bool bool_ = false;
    double number_ = 0;
    std::string string_;
    std::vector<JsonValue> items_;
    std::vector<Member> members_;
};

struct JsonLimits {
    size_t maxBytes = 16u << 20;
    int maxDepth = 64;
};

Result<JsonValue> ParseJson(std::string_view text, JsonLimits limits = {});

// The shape every catalogue has, {"<key>": {...entries...}}: parses `text` and gives the object
// under `key`. Errors: the parser's, "expected an object at the top", or "expected an object
// '<key>' of <what>".
Result<JsonValue> ParseJsonMemberObject(std::string_view text, const std::string& key, const std::string& what);

// Appends `s` as a JSON string literal (with quotes) to `out`.
void AppendJsonString(std::string& out, std::string_view s);

}  // namespace engine
