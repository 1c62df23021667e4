// Recursive-descent JSON parser with depth and size caps, and the compact writer.
#include "engine/data/Json.h"
#include "engine/data/Utf8.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

JsonValue JsonValue::MakeBool(bool b) {
    JsonValue v;
    v.kind_ = Kind::Bool;
    v.bool_ = b;
    return v;
}
JsonValue JsonValue::MakeNumber(double d) {
    JsonValue v;
    v.kind_ = Kind::Number;
    v.number_ = d;
    return v;
}
JsonValue JsonValue::MakeString(std::string s) {
    JsonValue v;
    v.kind_ = Kind::String;
    v.string_ = std::move(s);
    return v;
}
JsonValue JsonValue::MakeArray() {
    JsonValue v;
    v.kind_ = Kind::Array;
    return v;
}
JsonValue JsonValue::MakeObject() {
    JsonValue v;
    v.kind_ = Kind::Object;
    return v;
}

// One shared null stands in for whatever a lookup did not find, so the indexing operators can
// return a reference and lookups can be chained. A missing member and one written as null
// therefore look the same through them; Find tells them apart.
const JsonValue& JsonValue::Null() {
    static const JsonValue null;
    return null;
}

float JsonValue::AsFloat(float fallback) const {
    return kind_ == Kind::Number ? static_cast<float>(number_) : fallback;
}

// Gives the number only when an int holds it exactly: 3.0 gives 3, while 2.5, 1e10 and values that
// are not numbers give the fallback.
int JsonValue::AsInt(int fallback) const {
    if (kind_ != Kind::Number) return fallback;
    // The range is tested before the cast, because converting an out-of-range double to int is
    // undefined. The negated form also catches NaN, for which both comparisons are false.
    if (!(number_ >= std::numeric_limits<int>::min() && number_ <= std::numeric_limits<int>::max())) return fallback;
    if (std::floor(number_) != number_) return fallback;
    return static_cast<int>(number_);
}

const std::string& JsonValue::AsString() const {
    // A static empty string gives the returned reference something to refer to after the call when
    // the kind is wrong.
    static const std::string empty;
    return kind_ == Kind::String ? string_ : empty;
}

const std::vector<JsonValue>& JsonValue::Items() const {
    static const std::vector<JsonValue> empty;
    return kind_ == Kind::Array ? items_ : empty;
}
// For an object this counts stored members, so a name that was parsed twice counts twice. Strings,
// numbers and the other kinds have size 0.
size_t JsonValue::Size() const { return kind_ == Kind::Array ? items_.size() : kind_ == Kind::Object ? members_.size() : 0; }
const JsonValue& JsonValue::operator[](size_t index) const {
    return kind_ == Kind::Array && index < items_.size() ? items_[index] : Null();
}
void JsonValue::Push(JsonValue v) {
    // A value of another kind turns into an empty array first and loses its old content.
    if (kind_ != Kind::Array) *this = MakeArray();
    items_.push_back(std::move(v));
}

const std::vector<JsonValue::Member>& JsonValue::Members() const {
    static const std::vector<Member> empty;
    return kind_ == Kind::Object ? members_ : empty;
}
// The pointer leads into members_, so it stays good only until the object is changed or destroyed;
// a Set that appends may move every member. Null means the name is absent or this is not an
// object.
const JsonValue* JsonValue::Find(std::string_view key) const {
    if (kind_ != Kind::Object) return nullptr;
    // From the back: of duplicated names the last one written wins.
    for (auto it = members_.rbegin(); it != members_.rend(); ++it)
        if (it->first == key) return &it->second;
    return nullptr;
}
const JsonValue& JsonValue::operator[](std::string_view key) const {
    const JsonValue* v = Find(key);
    return v ? *v : Null();
}
void JsonValue::Set(std::string key, JsonValue v) {
    // As in Push, a value of another kind is replaced by an empty container and its old content is
    // gone.
    if (kind_ != Kind::Object) *this = MakeObject();
    for (auto& m : members_)
        if (m.first == key) {
            m.second = std::move(v);
            return;
        }
    members_.emplace_back(std::move(key), std::move(v));
}

void AppendJsonString(std::string& out, std::string_view s) {
    out += '"';
    for (const char ch : s) {
        // The unsigned copy keeps bytes from 0x80 up out of the control-character test below. As
        // signed chars they would be negative, and each byte of a UTF-8 sequence would be escaped
        // on its own.
        const auto c = static_cast<unsigned char>(ch);
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += ch;
                }
        }
    }
    out += '"';
}

namespace {
// Appends to one shared string through the whole recursion, so nested values need no strings of
// their own. It recurses once per nesting level.
void DumpTo(const JsonValue& v, std::string& out) {
    switch (v.GetKind()) {
        case JsonValue::Kind::Null: out += "null"; break;
        case JsonValue::Kind::Bool: out += v.AsBool() ? "true" : "false"; break;
        case JsonValue::Kind::Number: {
            const double d = v.AsNumber();
            char buf[32];
            // JSON has no spelling for infinity or NaN, so they are written as null and read back
            // as null, not as numbers.
            if (!std::isfinite(d)) out += "null";
            else if (std::floor(d) == d && std::fabs(d) < 1e17) {
                // Whole numbers print without a point or an exponent: 120 gives "120". The 1e17
                // limit keeps the text to 17 digits and a sign, well within the buffer.
                std::snprintf(buf, sizeof buf, "%.0f", d);
                out += buf;
            } else {
                // The shortest text that reads back as the same number (0.1, not 0.10000000000000001).
                for (int precision = 1; precision <= 17; ++precision) {
                    // For 0.25, precision 1 gives "0.2", which reads back as another number, and
                    // precision 2 gives "0.25", which matches and ends the loop. Seventeen
                    // significant digits are enough for any double, so the last round holds a
                    // faithful text at the latest.
                    std::snprintf(buf, sizeof buf, "%.*g", precision, d);
                    if (std::strtod(buf, nullptr) == d) break;
                }
                out += buf;
            }
            break;
        }
        case JsonValue::Kind::String: AppendJsonString(out, v.AsString()); break;
        case JsonValue::Kind::Array: {
            out += '[';
            bool first = true;
            for (const auto& item : v.Items()) {
                if (!first) out += ',';
                first = false;
                DumpTo(item, out);
            }
            out += ']';
            break;
        }
        case JsonValue::Kind::Object: {
            out += '{';
            bool first = true;
            // Members go out in stored order, repeated names included; the last of them still wins
            // when the text is parsed again.
            for (const auto& [key, item] : v.Members()) {
                if (!first) out += ',';
                first = false;
                AppendJsonString(out, key);
                out += ':';
                DumpTo(item, out);
            }
            out += '}';
            break;
        }
    }
}

}  // namespace

// The parser builds each value where it will stay (a fresh null value, an array's new last item,
// an object's new last member) instead of making it aside and moving it in: a value is over 100
// bytes, and skeleton files are thousands of them.
struct JsonBuild {
    // These helpers set the kind and at most the one field that belongs to it. They clear nothing,
    // which is why they must be given a fresh null value.
    static void Number(JsonValue& v, double d) {
        v.kind_ = JsonValue::Kind::Number;
        v.number_ = d;
    }
    static void Bool(JsonValue& v, bool b) {
        v.kind_ = JsonValue::Kind::Bool;
        v.bool_ = b;
    }
    // The kind is set before the text exists; ParseString then fills the returned string in place.
    static std::string& String(JsonValue& v) {
        v.kind_ = JsonValue::Kind::String;
        return v.string_;
    }
    static std::vector<JsonValue>& Array(JsonValue& v) {
        v.kind_ = JsonValue::Kind::Array;
        return v.items_;
    }
    static std::vector<JsonValue::Member>& Object(JsonValue& v) {
        v.kind_ = JsonValue::Kind::Object;
        return v.members_;
    }
};

namespace {

// The parse methods share one cursor, pos_. On success each leaves it just past what it read; on
// failure it returns false with error_ set, and callers pass that false straight up. Run then
// drops the half-built value and returns only the error.
class Parser {
public:
    Parser(std::string_view text, JsonLimits limits) : s_(text), limits_(limits) {}

    Result<JsonValue> Run() {
        // Checked before any parsing, so an oversized text costs nothing more. A text of exactly
        // maxBytes is accepted.
        if (s_.size() > limits_.maxBytes) return Error{"file is larger than " + std::to_string(limits_.maxBytes) + " bytes"};
        if (s_.size() >= 3 && s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // byte order mark
        SkipSpace();
        JsonValue value;
        if (!ParseValue(value, 0)) return Error{error_};
        SkipSpace();
        // One document holds one value: "1 2" parses the 1 and then fails here on the 2.
        if (pos_ != s_.size()) {
            Fail("unexpected text after the end of the document");
            return Error{error_};
        }
        return value;
    }

private:
    // Returns false so that callers can write "return Fail(...)". The first error stays, as it is
    // the one nearest the cause.
    bool Fail(const std::string& what) {
        if (!error_.empty()) return false;
        int line = 1, col = 1;
        for (size_t i = 0; i < pos_ && i < s_.size(); ++i) {
            if (s_[i] == '\n') {
                ++line;
                col = 1;
            } else {
                ++col;
            }
        }
        error_ = "line " + std::to_string(line) + ", column " + std::to_string(col) + ": " + what;
        return false;
    }

    void SkipSpace() {
        while (pos_ < s_.size() && (s_[pos_] == ' ' || s_[pos_] == '\t' || s_[pos_] == '\n' || s_[pos_] == '\r')) ++pos_;
    }

    bool Literal(std::string_view word) {
        // substr stops at the end of the text, so a cut-off word such as "tru" just compares
        // unequal.
        if (s_.substr(pos_, word.size()) != word) return Fail("unknown word");
        pos_ += word.size();
        return true;
    }

    // `depth` counts the arrays and objects around this value; the cap is on containers, so
    // maxDepth nested arrays parse and one more does not.
    bool ParseValue(JsonValue& out, int depth) {
        if (pos_ >= s_.size()) return Fail("unexpected end of the document");
        const char c = s_[pos_];
        // With maxDepth 2, "[[1]]" parses: the brackets are at depths 0 and 1, and the 1 at depth
        // 2 is no container. A third bracket would be at depth 2 and is refused. This also bounds
        // the recursion and thus the stack.
        if ((c == '{' || c == '[') && depth >= limits_.maxDepth)
            return Fail("nesting deeper than " + std::to_string(limits_.maxDepth));
        switch (c) {
            case '{': return ParseObject(out, depth);
            case '[': return ParseArray(out, depth);
            case '"': return ParseString(JsonBuild::String(out));
            case 't':
                // The value is set before the word is checked; if Literal fails, the whole
                // document is dropped anyway.
                JsonBuild::Bool(out, true);
                return Literal("true");
            case 'f':
                JsonBuild::Bool(out, false);
                return Literal("false");
            // Nothing to build here, since out arrives as a null value.
            case 'n': return Literal("null");
            default:
                if (c == '-' || (c >= '0' && c <= '9')) return ParseNumber(out);
                return Fail(std::string("unexpected character '") + c + "'");
        }
    }

    // Most numbers in content (0.25, -1.5, 120) have few digits: their value is the digits as a
    // whole number times or over a power of ten that doubles hold exactly, and one correctly
    // rounded operation gives the same double strtod would, without its string and locale. False
    // for the rest (long mantissas, large exponents), which strtod reads.
    static bool ExactDecimal(std::string_view text, double& value) {
        // The table ends at 1e22 because that is the largest power of ten a double holds exactly.
        // The exponent test below keeps the index within it.
        static constexpr double kPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        // Up to 2^53 every whole number has an exact double, so converting the mantissa loses
        // nothing.
        constexpr std::uint64_t kExactMantissa = std::uint64_t{1} << 53;
        size_t i = 0;
        const bool negative = i < text.size() && text[i] == '-';
        if (negative) ++i;
        std::uint64_t mantissa = 0;
        int exponent = 0;
        bool point = false;
        for (; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '.') {
                point = true;
                continue;
            }
            if (c < '0' || c > '9') break;
            // Stops before the next digit could push the mantissa past 2^53. Leading zeros, as in
            // 0.001, leave it at 0 and only lower the exponent.
            if (mantissa >= kExactMantissa / 10) return false;
            mantissa = mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (point) --exponent;
        }
        // The loop above stops only at a character that is neither digit nor point. ParseNumber
        // has already checked the grammar, so that character must be the e; this function relies
        // on it and must not be given unchecked text.
        if (i < text.size()) {  // the exponent part: e, E, then an optional sign and digits
            ++i;
            bool minus = false;
            if (i < text.size() && (text[i] == '+' || text[i] == '-')) minus = text[i++] == '-';
            int e = 0;
            for (; i < text.size(); ++i) {
                // Keeps e from overflowing: it can reach 10009 at most, far beyond what the table
                // covers.
                if (e > 1000) return false;
                e = e * 10 + (text[i] - '0');
            }
            exponent += minus ? -e : e;
        }
        if (mantissa > kExactMantissa || exponent < -22 || exponent > 22) return false;
        const double m = static_cast<double>(mantissa);
        // "-1.5" gives mantissa 15 and exponent -1, so 15 / 10 = 1.5, negated below. "2.5e3" gives
        // 25 and -1 + 3 = 2, so 25 * 100 = 2500. Negative exponents divide because 0.1 and its
        // like have no exact double, and multiplying by them would round twice.
        value = exponent < 0 ? m / kPowers[-exponent] : m * kPowers[exponent];
        if (negative) value = -value;
        return true;
    }

    bool ParseNumber(JsonValue& out) {
        const size_t start = pos_;
        if (s_[pos_] == '-') ++pos_;
        // JSON forbids leading zeros ("007"); reading them as decimal would hide an authoring slip.
        if (pos_ + 1 < s_.size() && s_[pos_] == '0' && s_[pos_ + 1] >= '0' && s_[pos_ + 1] <= '9')
            return Fail("a number may not start with 0");
        // Moves past a run of digits and tells whether there was one, which is how "-", "1." and
        // "1e" are each refused.
        auto digits = [&] {
            const size_t from = pos_;
            while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!digits()) return Fail("a number needs digits");
        if (pos_ < s_.size() && s_[pos_] == '.') {
            ++pos_;
            if (!digits()) return Fail("a number needs digits after the point");
        }
        if (pos_ < s_.size() && (s_[pos_] == 'e' || s_[pos_] == 'E')) {
            ++pos_;
            if (pos_ < s_.size() && (s_[pos_] == '+' || s_[pos_] == '-')) ++pos_;
            if (!digits()) return Fail("a number needs digits in its exponent");
        }
        const std::string_view text = s_.substr(start, pos_ - start);
        double value = 0;
        // strtod needs a terminating zero, which a view into the document lacks, hence the copy.
        if (!ExactDecimal(text, value)) value = std::strtod(std::string(text).c_str(), nullptr);
        // An overflow would read as infinity, which Dump cannot write back.
        if (!std::isfinite(value)) return Fail("number out of range");
        JsonBuild::Number(out, value);
        return true;
    }

    bool Hex4(unsigned& cp) {
        // One check for all four digits lets the loop read without testing the end again.
        if (pos_ + 4 > s_.size()) return Fail("short \\u escape");
        cp = 0;
        for (int i = 0; i < 4; ++i) {
            const char h = s_[pos_++];
            cp <<= 4;
            if (h >= '0' && h <= '9') cp |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f') cp |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F') cp |= static_cast<unsigned>(h - 'A' + 10);
            else return Fail("bad \\u escape");
        }
        return true;
    }

    // Appends to out without clearing it, so callers pass a string that is still empty. It serves
    // both string values and member names.
    bool ParseString(std::string& out) {
        ++pos_;  // opening quote
        while (true) {
            // Plain characters up to the next quote, escape or control character go in at once.
            size_t end = pos_;
            while (end < s_.size() && s_[end] != '"' && s_[end] != '\\' && static_cast<unsigned char>(s_[end]) >= 0x20) ++end;
            // Bytes from 0x80 up are copied as they stand; only escapes are turned into UTF-8
            // here.
            out.append(s_.data() + pos_, end - pos_);
            pos_ = end;
            if (pos_ >= s_.size()) return Fail("unterminated string");
            const char c = s_[pos_++];
            if (c == '"') return true;
            if (static_cast<unsigned char>(c) < 0x20) {
                --pos_;  // point at the character itself, not past it (it may be a line end)
                return Fail("control character in a string");
            }
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) return Fail("unterminated string");
            const char e = s_[pos_++];
            switch (e) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': {
                    unsigned cp = 0;
                    // Hex4 has already recorded the error, so false is passed on without another
                    // Fail.
                    if (!Hex4(cp)) return false;
                    // A lone half of a surrogate pair has no UTF-8 form; refuse it rather than
                    // hand invalid text to the font code.
                    if (cp >= 0xDC00 && cp < 0xE000) return Fail("unpaired surrogate in a \\u escape");
                    if (cp >= 0xD800 && cp < 0xDC00) {
                        if (s_.substr(pos_, 2) != "\\u") return Fail("unpaired surrogate in a \\u escape");
                        pos_ += 2;
                        unsigned low = 0;
                        if (!Hex4(low)) return false;
                        if (low >= 0xDC00 && low < 0xE000) cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
                        else return Fail("bad surrogate pair");
                    }
                    AppendUtf8(out, cp);
                    break;
                }
                default: return Fail("unknown escape in a string");
            }
        }
    }

    bool ParseArray(JsonValue& out, int depth) {
        ++pos_;
        std::vector<JsonValue>& items = JsonBuild::Array(out);
        SkipSpace();
        // The empty array is handled apart from the loop, because the loop demands a value each
        // time round. That is also what refuses the trailing comma in "[1,]".
        if (pos_ < s_.size() && s_[pos_] == ']') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            // The new item is reached through back() each time, since growing the vector may move
            // the earlier ones. While the item is being parsed, this vector does not grow, so the
            // reference handed down holds.
            items.emplace_back();
            if (!ParseValue(items.back(), depth + 1)) return false;
            SkipSpace();
            if (pos_ >= s_.size()) return Fail("unterminated array");
            if (s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (s_[pos_] == ']') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    bool ParseObject(JsonValue& out, int depth) {
        ++pos_;
        std::vector<JsonValue::Member>& members = JsonBuild::Object(out);
        SkipSpace();
        if (pos_ < s_.size() && s_[pos_] == '}') {
            ++pos_;
            return true;
        }
        while (true) {
            SkipSpace();
            // This runs after each comma too, so "{"a":1,}" fails here.
            if (pos_ >= s_.size() || s_[pos_] != '"') return Fail("expected a member name in quotes");
            // Every member is appended without looking for an earlier one of the same name, which
            // keeps parsing linear; Find settles duplicates.
            JsonValue::Member& member = members.emplace_back();
            if (!ParseString(member.first)) return false;
            SkipSpace();
            if (pos_ >= s_.size() || s_[pos_] != ':') return Fail("expected ':' after a member name");
            ++pos_;
            SkipSpace();
            if (!ParseValue(member.second, depth + 1)) return false;
            SkipSpace();
            if (pos_ >= s_.size()) return Fail("unterminated object");
            if (s_[pos_] == ',') {
                ++pos_;
                continue;
            }
            if (s_[pos_] == '}') {
                ++pos_;
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    // A view, not a copy: the caller's text must live as long as the parser.
    std::string_view s_;
    JsonLimits limits_;
    // Never exceeds s_.size(), which the substr calls depend on, as they throw on a start past the
    // end.
    size_t pos_ = 0;
    // Empty means no failure so far; Fail tests it to keep the first message.
    std::string error_;
};
}  // namespace

std::string JsonValue::Dump() const {
    std::string out;
    DumpTo(*this, out);
    return out;
}

// The parser lives only for this expression. The result holds its own copies of all strings, so
// the text may go away afterwards.
Result<JsonValue> ParseJson(std::string_view text, JsonLimits limits) { return Parser(text, limits).Run(); }

// Parses with the default limits. Syntax errors come back with line and column; the two shape
// errors below carry no position.
Result<JsonValue> ParseJsonMemberObject(std::string_view text, const std::string& key, const std::string& what) {
    Result<JsonValue> doc = ParseJson(text);
    if (!doc) return doc;
    if (!doc->IsObject()) return Error{"expected an object at the top"};
    const JsonValue* member = doc->Find(key);
    // A missing member and one of another kind give the same message. `what` only completes its
    // wording.
    if (!member || !member->IsObject()) return Error{"expected an object '" + key + "' of " + what};
    // The member lies inside doc, which ends with this call, so the caller gets a copy of it.
    return *member;
}

}  // namespace engine
