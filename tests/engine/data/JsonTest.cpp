// The JSON reader and writer that every content file goes through.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/data/Json.h"

using namespace engine;

namespace {

// ---- valid documents ----

class JsonRoundTrip : public ::testing::TestWithParam<const char*> {};

// Compact documents Dump writes back byte for byte: member order, escapes and number forms kept.
TEST_P(JsonRoundTrip, DumpWritesTheSameText) {
    const Result<JsonValue> r = ParseJson(GetParam());
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->Dump(), GetParam());
    // Reading the output again shows that it is valid JSON in its own right, even if the
    // comparison above failed, as EXPECT lets the test go on.
    const Result<JsonValue> again = ParseJson(r->Dump());
    ASSERT_TRUE(again.ok()) << again.error();
    EXPECT_EQ(again->Dump(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Json, JsonRoundTrip,
                         ::testing::Values("null", "true", "false", "0", "-7", "0.5", "-0.25", "10000000000000000",
                                           "0.1", "0.30000000000000004", "\"\"", "[]", "{}", "[[],[{}]]",
                                           "{\"z\":1,\"a\":2,\"m\":[1,2,3]}",
                                           "\"quote\\\" backslash\\\\ line\\n tab\\t cr\\r\"",
                                           "\"\\u0001\\u001f\"", "\"caf\xC3\xA9 \xF0\x9F\x98\x80\"",
                                           "{\"level\":{\"w\":5,\"h\":7,\"layers\":[{\"name\":\"blocks\",\"data\":"
                                           "[0,1,2]}],\"title\":null,\"ok\":true}}"));

// The text starts with the three bytes of the UTF-8 mark and has all four JSON blanks, space, tab,
// line feed and carriage return, between its tokens.
TEST(JsonParse, WhitespaceAndByteOrderMarkAreIgnored) {
    const Result<JsonValue> r = ParseJson("\xEF\xBB\xBF \n\t{ \"a\" :\r\n [ 1 , 2 ] }\n");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->Dump(), "{\"a\":[1,2]}");
}

TEST(JsonParse, NumbersReadAsWritten) {
    const Result<JsonValue> r = ParseJson("[1.5e2, -0, 2E-3, 123456789012, 1.25]");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_DOUBLE_EQ((*r)[0].AsNumber(), 150);
    // -0 compares equal to 0, so only the sign bit can show that the minus was kept.
    EXPECT_TRUE(std::signbit((*r)[1].AsNumber()));
    EXPECT_DOUBLE_EQ((*r)[2].AsNumber(), 0.002);
    EXPECT_DOUBLE_EQ((*r)[3].AsNumber(), 123456789012.0);
    EXPECT_FLOAT_EQ((*r)[4].AsFloat(), 1.25f);
}

TEST(JsonParse, NumbersSurviveDumpExactly) {
    // Among these are the lowest finite double, the smallest denormal and the smallest normal
    // number, where a digit too few in the dump would give another value.
    for (const char* text : {"0.1", "1.5e300", "-1.7976931348623157e308", "4.9406564584124654e-324", "2.2250738585072014e-308",
                             "123456.789", "1e15", "999999999999999", "-0.0"}) {
        const Result<JsonValue> first = ParseJson(text);
        ASSERT_TRUE(first.ok()) << first.error();
        const Result<JsonValue> second = ParseJson(first->Dump());
        ASSERT_TRUE(second.ok()) << second.error();
        const double a = first->AsNumber(), b = second->AsNumber();
        // Compares bits and not values, since == would let -0.0 come back as 0.0.
        EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << text << " dumped as " << first->Dump();
    }
}

// Every number reads as the very double strtod gives for its text: the short decimals content is
// made of (read without strtod) as well as the long, tiny and huge ones, and the ones at the edge
// of what a double holds exactly.
TEST(JsonParse, NumbersReadAsStrtodReadsThem) {
    // 9007199254740992 is 2 to the 53rd; the number after it has no double of its own and rounds
    // back to it. Likewise 1e22 is the largest power of ten a double holds exactly, and 1e23
    // already needs rounding.
    std::vector<std::string> texts = {"0", "-0", "0.5", "-1.25", "0.1", "0.3", "1e22", "1e23", "9007199254740992",
                                      "9007199254740993", "900719925474099.3", "1.7976931348623157e308", "1e-22", "1e-23",
                                      "123456789012345678", "0.000000000000000000001", "4.35", "2.675e-5", "1E+2",
                                      "17.01e-20", "0.30000000000000004", "5e-324"};
    std::mt19937_64 random(18);
    for (int i = 0; i < 20000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int digits = 1 + static_cast<int>(random() % 17);
        // Ranges from 0 to digits, but the loop below looks only at 1 to digits - 1, so the two
        // end values mean no point at all. With 4 digits and point 2 the text has the form 12.34,
        // and a point never comes first or last, which JSON forbids.
        const int point = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        // The first digit is 1 to 9, because a leading zero such as 01 is refused by the parser.
        text += std::to_string(1 + random() % 9);
        for (int d = 1; d < digits; ++d) {
            if (d == point) text += '.';
            text += std::to_string(random() % 10);
        }
        // One text in three or so gets an exponent from -30 to 30, enough to leave the range where
        // powers of ten are exact.
        if (random() % 3 == 0) text += "e" + std::to_string(static_cast<int>(random() % 61) - 30);
        texts.push_back(text);
    }
    for (const std::string& text : texts) {
        const Result<JsonValue> r = ParseJson(text);
        ASSERT_TRUE(r.ok()) << text << ": " << r.error();
        const double got = r->AsNumber(), want = std::strtod(text.c_str(), nullptr);
        // ASSERT stops at the first mismatch, so that one mistake does not print thousands of
        // lines.
        ASSERT_EQ(std::memcmp(&got, &want, sizeof got), 0) << text;
    }
}

// Both ways of looking up a member must agree on the later value, and a name that is not there
// reads as null.
TEST(JsonParse, DuplicateMemberNamesLastOneWins) {
    const Result<JsonValue> r = ParseJson("{\"a\":1,\"b\":2,\"a\":3}");
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ((*r)["a"].AsInt(), 3);
    EXPECT_EQ(r->Find("a")->AsInt(), 3);
    EXPECT_EQ((*r)["b"].AsInt(), 2);
    EXPECT_TRUE((*r)["missing"].IsNull());
}

// The expected text is a std::string because one case decodes to a single zero byte, which a C
// string could not hold.
struct EscapeCase {
    const char* json;
    std::string utf8;
};

class JsonUnicodeEscape : public ::testing::TestWithParam<EscapeCase> {};

TEST_P(JsonUnicodeEscape, DecodesToUtf8) {
    const Result<JsonValue> r = ParseJson(GetParam().json);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->AsString(), GetParam().utf8);
}

// The cases sit on the edges of the UTF-8 lengths: 07ff is the last code of two bytes, ffff the
// last of three, and DBFF with DFFF gives U+10FFFF, the highest there is. A surrogate pair is
// joined as 0x10000 + (0x3D << 10) + 0x200 = 0x1F600 for d83d and de00. Hex digits may be in
// either case.
INSTANTIATE_TEST_SUITE_P(Json, JsonUnicodeEscape,
                         ::testing::Values(EscapeCase{"\"\\u0041\"", "A"},
                                           EscapeCase{"\"\\u0000\"", std::string(1, '\0')},
                                           EscapeCase{"\"\\u00e9\\u00E9\"", "\xC3\xA9\xC3\xA9"},
                                           EscapeCase{"\"\\u07ff\"", "\xDF\xBF"},
                                           EscapeCase{"\"\\u20ac\"", "\xE2\x82\xAC"},
                                           EscapeCase{"\"\\uffff\"", "\xEF\xBF\xBF"},
                                           EscapeCase{"\"\\ud83d\\ude00\"", "\xF0\x9F\x98\x80"},
                                           EscapeCase{"\"\\uDBFF\\uDFFF\"", "\xF4\x8F\xBF\xBF"},
                                           EscapeCase{"\"\\/\\b\\f\"", "/\b\f"}));

// ---- malformed documents ----

struct BadCase {
    // Line and column both count from 1. Columns count bytes: a lone byte order mark, three bytes
    // long, puts the error at column 4.
    const char* text;
    int line;
    int column;
};

class JsonMalformed : public ::testing::TestWithParam<BadCase> {};

TEST_P(JsonMalformed, ErrorNamesLineAndColumn) {
    const BadCase& c = GetParam();
    const Result<JsonValue> r = ParseJson(c.text);
    EXPECT_FALSE(r.ok());
    const std::string where = "line " + std::to_string(c.line) + ", column " + std::to_string(c.column) + ": ";
    // Only the start of the error is fixed; the wording after the position is free, but the next
    // check demands that there is some.
    EXPECT_EQ(r.error().substr(0, where.size()), where) << r.error();
    EXPECT_GT(r.error().size(), where.size()) << "the error says what is wrong";
}

INSTANTIATE_TEST_SUITE_P(Json, JsonMalformed,
    ::testing::Values(BadCase{"", 1, 1}, BadCase{"   ", 1, 4}, BadCase{"\xEF\xBB\xBF", 1, 4}, BadCase{"{", 1, 2},
                      BadCase{"[", 1, 2}, BadCase{"[1,]", 1, 4}, BadCase{"[1 2]", 1, 4}, BadCase{"[1", 1, 3},
                      BadCase{"{\"a\" 1}", 1, 6}, BadCase{"{\"a\":1,}", 1, 8}, BadCase{"{a:1}", 1, 2},
                      BadCase{"{\"a\":1 \"b\":2}", 1, 8}, BadCase{"tru", 1, 1}, BadCase{"nulL", 1, 1},
                      BadCase{"\"abc", 1, 5}, BadCase{"\"a\nb\"", 1, 3}, BadCase{"\"\\x\"", 1, 4},
                      BadCase{"\"\\u12\"", 1, 4}, BadCase{"\"\\u12g4\"", 1, 7}, BadCase{"\"\\ud800\"", 1, 8},
                      BadCase{"\"\\udc00\"", 1, 8}, BadCase{"\"\\ud800\\u0041\"", 1, 14}, BadCase{"01", 1, 1},
                      BadCase{"-01", 1, 2}, BadCase{"1.", 1, 3}, BadCase{".5", 1, 1}, BadCase{"+1", 1, 1},
                      BadCase{"-", 1, 2}, BadCase{"1e", 1, 3}, BadCase{"1e+", 1, 4}, BadCase{"1e999", 1, 6},
                      BadCase{"[1]x", 1, 4}, BadCase{"{}{}", 1, 3}, BadCase{"\n\n  ]", 3, 3},
                      BadCase{"{\n  \"a\": [1,\n        2,,\n}", 3, 11}, BadCase{"[\"\x01\"]", 1, 3}));

// Every cut of a valid document must come back as an error, never a crash or a partial value.
TEST(JsonMalformedCut, EveryTruncationIsAnError) {
    // The document is an object, so it is complete only with its last brace. A bare number would
    // not do here: 12 cut to 1 is still valid.
    const std::string doc = "{\"name\":\"ann\\u00e9\",\"list\":[1,-2.5e3,true,false,null],\"o\":{\"k\":\"\\ud83d\\ude00\"}}";
    ASSERT_TRUE(ParseJson(doc).ok());
    for (size_t n = 0; n < doc.size(); ++n) {
        const Result<JsonValue> r = ParseJson(doc.substr(0, n));
        EXPECT_FALSE(r.ok()) << "cut at " << n;
        EXPECT_EQ(r.error().rfind("line 1, column ", 0), 0u) << r.error();
    }
}

// ---- limits ----

TEST(JsonLimitsTest, DepthIsCappedOnContainers) {
    JsonLimits limits;
    // Gives depth opening brackets followed by as many closing ones: nested(3) is [[[]]].
    const auto nested = [](int depth) { return std::string(depth, '[') + std::string(depth, ']'); };
    EXPECT_TRUE(ParseJson(nested(limits.maxDepth), limits).ok());
    const Result<JsonValue> tooDeep = ParseJson(nested(limits.maxDepth + 1), limits);
    EXPECT_FALSE(tooDeep.ok());
    EXPECT_NE(tooDeep.error().find("nesting"), std::string::npos) << tooDeep.error();
    // Far past the cap the parser stops early instead of running out of stack.
    EXPECT_FALSE(ParseJson(std::string(1000000, '['), limits).ok());
    EXPECT_FALSE(ParseJson(std::string(500000, '[') + std::string(500000, '{'), limits).ok());

    // The object and the list inside it make two levels, and the number 1 adds none. One more pair
    // of brackets makes three and is refused.
    limits.maxDepth = 2;
    EXPECT_TRUE(ParseJson("{\"a\":[1]}", limits).ok());
    EXPECT_FALSE(ParseJson("{\"a\":[[1]]}", limits).ok());
}

TEST(JsonLimitsTest, SizeIsCapped) {
    JsonLimits limits;
    // The first text is 7 bytes long and fits; the second is 9 and does not, and its error must
    // name the limit.
    limits.maxBytes = 8;
    EXPECT_TRUE(ParseJson("[1,2,3]", limits).ok());
    const Result<JsonValue> r = ParseJson("[1,2,3,4]", limits);
    EXPECT_FALSE(r.ok());
    EXPECT_NE(r.error().find("8 bytes"), std::string::npos) << r.error();
}

// ---- reading values ----

struct IntCase {
    // No text in the table stands for -99, so getting it back can only mean that the fallback was
    // used.
    const char* json;
    int expected;  // with fallback -99
};

class JsonAsInt : public ::testing::TestWithParam<IntCase> {};

TEST_P(JsonAsInt, OnlyExactIntegersInRange) {
    const Result<JsonValue> r = ParseJson(GetParam().json);
    ASSERT_TRUE(r.ok()) << r.error();
    EXPECT_EQ(r->AsInt(-99), GetParam().expected);
}

// The value decides and not the spelling: 3.0 and 1e9 are integers, while 3.5 is not rounded. One
// past either end of int gives the fallback instead of wrapping round, and strings, booleans and
// lists are not converted.
INSTANTIATE_TEST_SUITE_P(Json, JsonAsInt,
                         ::testing::Values(IntCase{"3", 3}, IntCase{"-3", -3}, IntCase{"-0", 0}, IntCase{"3.0", 3},
                                           IntCase{"1e9", 1000000000}, IntCase{"3.5", -99}, IntCase{"-0.5", -99},
                                           IntCase{"2147483647", INT_MAX}, IntCase{"-2147483648", INT_MIN},
                                           IntCase{"2147483648", -99}, IntCase{"-2147483649", -99},
                                           IntCase{"1e300", -99}, IntCase{"\"3\"", -99}, IntCase{"true", -99},
                                           IntCase{"null", -99}, IntCase{"[3]", -99}));

TEST(JsonValueAccess, WrongKindsGiveFallbacks) {
    const Result<JsonValue> r = ParseJson("{\"s\":\"x\",\"n\":2,\"a\":[1]}");
    ASSERT_TRUE(r.ok());
    const JsonValue& v = *r;
    EXPECT_EQ(v["n"].AsString(), "");
    EXPECT_EQ(v["n"].AsString("fb"), "fb");
    EXPECT_EQ(v["s"].AsNumber(7), 7);
    EXPECT_FALSE(v["s"].AsBool());
    EXPECT_TRUE(v["s"].Items().empty());
    // An index past the end, a name asked of a list and an index asked of an object all give null,
    // so lookups can be chained without checking each step.
    EXPECT_TRUE(v["a"][5].IsNull());
    EXPECT_TRUE(v["a"]["k"].IsNull());
    EXPECT_TRUE(v[0].IsNull());
    // Size counts the members of an object and the elements of a list.
    EXPECT_EQ(v.Size(), 3u);
    EXPECT_EQ(v["a"].Size(), 1u);
}

TEST(JsonValueAccess, BuiltValuesDump) {
    JsonValue o = JsonValue::MakeObject();
    o.Set("b", JsonValue::MakeNumber(1));
    o.Set("a", JsonValue::MakeString("q\"\n"));
    o.Set("b", JsonValue::MakeBool(false));  // replaces in place, keeps the order
    // Starts as null; the first Push turns it into a list.
    JsonValue list;
    list.Push(JsonValue::MakeNumber(0.5));
    list.Push(JsonValue());
    o.Set("l", list);
    // JSON has no way to write infinity, so it is dumped as null.
    o.Set("inf", JsonValue::MakeNumber(HUGE_VAL));
    EXPECT_EQ(o.Dump(), "{\"b\":false,\"a\":\"q\\\"\\n\",\"l\":[0.5,null],\"inf\":null}");
}

}  // namespace
