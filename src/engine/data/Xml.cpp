// A recursive-descent XML reader with an explicit element stack (no recursion, so depth costs
// no native stack).
#include "engine/data/Xml.h"
#include "engine/data/Utf8.h"

#include <cstdint>

namespace engine {

// Reads XML text into a tree of elements holding names, attributes, text and children, and offers
// simple lookups on that tree. One cursor moves forward through the text: prologue, then the loop
// over tags and content, then whatever may follow the root. Every reading step returns false on
// failure after recording the error, so callers just unwind and Run turns the first error into the
// result. Lookups return pointers into the tree, valid only while the element that owns the data
// lives unchanged.
const std::string* XmlElement::Attribute(std::string_view key) const {
    for (const auto& [k, v] : attributes)
        if (k == key) return &v;
    return nullptr;
}

// An attribute that is present but empty returns the empty text, not the fallback.
std::string XmlElement::AttributeOr(std::string_view key, const std::string& fallback) const {
    const std::string* v = Attribute(key);
    return v ? *v : fallback;
}

// Looks at direct children only and returns the first of that name; later ones need a walk over
// `children`.
const XmlElement* XmlElement::Child(std::string_view childName) const {
    for (const auto& c : children)
        if (c->name == childName) return c.get();
    return nullptr;
}

namespace {

bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// Any byte from 0x80 up is accepted, so UTF-8 names pass without being decoded. The cast is needed
// because plain char may be signed, which would make those bytes negative.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c == ':' || static_cast<unsigned char>(c) >= 0x80;
}

bool IsNameChar(char c) { return IsNameStart(c) || (c >= '0' && c <= '9') || c == '-' || c == '.'; }

// Serves one parse: the cursor, error and line count are never reset. It holds only a view of the
// text, which must outlive it.
class Parser {
public:
    Parser(std::string_view text, const XmlLimits& limits) : s_(text), limits_(limits) {}

    Result<std::unique_ptr<XmlElement>> Run() {
        if (s_.size() > limits_.maxBytes) return Error{"the file is larger than " + std::to_string(limits_.maxBytes) + " bytes"};
        // Skips a UTF-8 byte order mark, which would otherwise look like text before the root.
        if (s_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;
        std::unique_ptr<XmlElement> root;
        if (!Document(root) && error_.empty()) Fail("unreadable document");
        if (!error_.empty()) return Error{Where() + error_};
        return root;
    }

private:
    // Keeps only the first error and its position, so a later, vaguer message can't hide the
    // cause. It returns false so that callers can write `return Fail(...)`.
    bool Fail(const std::string& why) {
        if (error_.empty()) {
            error_ = why;
            failAt_ = pos_;
        }
        return false;
    }

    // Rescans from the start, which is acceptable because it runs once, on failure. Columns count
    // bytes, so a two-byte UTF-8 character advances the column by two.
    std::string Where() const {
        int line = 1, column = 1;
        for (size_t i = 0; i < failAt_ && i < s_.size(); ++i) {
            if (s_[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return "line " + std::to_string(line) + ", column " + std::to_string(column) + ": ";
    }

    // Continues counting newlines from the previous call, so all calls together scan the text
    // once. Positions must not decrease: going back would count the same newlines twice. Tag
    // starts arrive in increasing order, which satisfies this.
    int LineAt(size_t at) const {
        int line = 1;
        for (size_t i = lineScan_; i < at && i < s_.size(); ++i)
            if (s_[i] == '\n') ++lineCount_;
        lineScan_ = at;
        line += lineCount_;
        return line;
    }

    // Near the end substr yields a shorter piece that compares unequal. pos_ may equal the size
    // but must not pass it, or substr throws.
    bool StartsWith(std::string_view w) const { return s_.substr(pos_, w.size()) == w; }
    bool AtEnd() const { return pos_ >= s_.size(); }
    void SkipSpace() {
        while (!AtEnd() && IsSpace(s_[pos_])) ++pos_;
    }

    // Skips to just past `end`; false when the file ends first.
    bool SkipPast(std::string_view end, const char* what) {
        const size_t found = s_.find(end, pos_);
        if (found == std::string_view::npos) {
            // Moves to the end first so the error is reported there, not where the unclosed part
            // began.
            pos_ = s_.size();
            return Fail(std::string("the file ends inside ") + what);
        }
        pos_ = found + end.size();
        return true;
    }

    bool Name(std::string& out) {
        if (AtEnd() || !IsNameStart(s_[pos_])) return Fail(AtEnd() ? "the file ends where a name should be" : "a name was expected");
        const size_t start = pos_;
        while (!AtEnd() && IsNameChar(s_[pos_])) ++pos_;
        out.assign(s_.substr(start, pos_ - start));
        return true;
    }

    // Reads character data up to `stop` (not included), resolving references.
    bool CharData(char stop, std::string& out) {
        // Also returns true when the text runs out before `stop`, so the caller must check AtEnd
        // itself.
        while (!AtEnd() && s_[pos_] != stop) {
            const char c = s_[pos_];
            if (c == '&') {
                if (!Reference(out)) return false;
                continue;
            }
            // `stop` tells the two uses apart: element text ends at '<', while in a quoted value
            // that character is an error.
            if (stop != '<' && c == '<') return Fail("'<' inside an attribute value");
            out += c;
            ++pos_;
        }
        return true;
    }

    // Starts on the '&' and moves past the ';' only on success, so a failure is reported at the
    // '&'.
    bool Reference(std::string& out) {
        const size_t semi = s_.find(';', pos_);
        // The limit keeps a stray '&' from pairing with a distant ';'. The longest ordinary form,
        // "&#x10FFFF;", has its ';' 9 characters on.
        if (semi == std::string_view::npos || semi - pos_ > 12) return Fail("an '&' that starts no reference");
        const std::string_view ref = s_.substr(pos_ + 1, semi - pos_ - 1);
        if (ref == "amp") out += '&';
        else if (ref == "lt") out += '<';
        else if (ref == "gt") out += '>';
        else if (ref == "quot") out += '"';
        else if (ref == "apos") out += '\'';
        else if (ref.size() > 1 && ref[0] == '#') {
            const bool hex = ref[1] == 'x';
            std::uint32_t cp = 0;
            const std::string_view digits = ref.substr(hex ? 2 : 1);
            if (digits.empty()) return Fail("an empty character reference");
            for (const char d : digits) {
                int v = -1;
                if (d >= '0' && d <= '9') v = d - '0';
                else if (hex && d >= 'a' && d <= 'f') v = d - 'a' + 10;
                else if (hex && d >= 'A' && d <= 'F') v = d - 'A' + 10;
                if (v < 0) return Fail("a character reference with a bad digit");
                // "&#x41;" goes 4, then 4 * 16 + 1 = 65, which is "A". Testing the range after
                // each digit keeps the next multiplication within 32 bits however many leading
                // digits there are.
                cp = cp * (hex ? 16u : 10u) + static_cast<std::uint32_t>(v);
                if (cp > 0x10FFFF) return Fail("a character reference beyond Unicode");
            }
            // Surrogate halves aren't characters on their own and have no valid UTF-8 form.
            if (cp == 0 || (cp >= 0xD800 && cp <= 0xDFFF)) return Fail("a character reference to an invalid character");
            AppendUtf8(out, cp);
        } else {
            return Fail("the unknown entity '&" + std::string(ref) + ";'");
        }
        pos_ = semi + 1;
        return true;
    }

    // On success the cursor rests on the '>' or '/', unconsumed and within the text, so Document
    // can read that character without an end check.
    bool Attributes(XmlElement& e) {
        for (;;) {
            const size_t before = pos_;
            SkipSpace();
            if (AtEnd()) return Fail("the file ends inside the tag <" + e.name + ">");
            if (s_[pos_] == '>' || s_[pos_] == '/') return true;
            // The cursor hasn't moved, so no space came before this attribute: a="1"b="2" fails at
            // b.
            if (pos_ == before) return Fail("attributes of <" + e.name + "> must be separated by spaces");
            std::pair<std::string, std::string> a;
            if (!Name(a.first)) return false;
            SkipSpace();
            if (AtEnd() || s_[pos_] != '=') return Fail("the attribute '" + a.first + "' has no value");
            ++pos_;
            SkipSpace();
            if (AtEnd() || (s_[pos_] != '"' && s_[pos_] != '\'')) return Fail("the value of '" + a.first + "' is not quoted");
            const char quote = s_[pos_++];
            if (!CharData(quote, a.second)) return false;
            if (AtEnd()) return Fail("the file ends inside the value of '" + a.first + "'");
            ++pos_;
            // Tested before the push, so the lookup sees only earlier attributes.
            if (e.Attribute(a.first)) return Fail("the attribute '" + a.first + "' appears twice in <" + e.name + ">");
            e.attributes.push_back(std::move(a));
        }
    }

    // Comments, processing instructions and white space between the top-level parts.
    bool Misc() {
        // Stops with true at the first thing it doesn't skip, including the end of the text; the
        // caller decides whether that is allowed there.
        for (;;) {
            SkipSpace();
            if (StartsWith("<!--")) {
                if (!SkipPast("-->", "a comment")) return false;
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>", "a processing instruction")) return false;
            } else if (StartsWith("<!DOCTYPE") || StartsWith("<!doctype")) {
                // With no declarations accepted, no document can define its own entities, so
                // Reference needs only the five built-in names.
                return Fail("document type declarations are not read");
            } else {
                return true;
            }
        }
    }

    bool Document(std::unique_ptr<XmlElement>& root) {
        if (!Misc()) return false;
        if (AtEnd()) return Fail("the file holds no element");
        if (s_[pos_] != '<') return Fail("the file does not start with an element");
        // The chain of elements whose end tags are still due, innermost last. These pointers own
        // nothing: `root` and each parent's `children` do, and since elements are held by pointer,
        // growing a child list doesn't move them.
        std::vector<XmlElement*> open;
        size_t elements = 0;
        for (;;) {
            // At a '<' that starts a tag, or inside an element's content.
            if (open.empty() && root) break;
            // `open` can't be empty here. The end was ruled out before the loop, and Misc has
            // consumed comments and instructions, so the first pass either opens the root or
            // fails.
            if (AtEnd()) return Fail("the file ends inside <" + open.back()->name + "> (is it cut short?)");
            if (s_[pos_] != '<') {
                if (open.empty()) return Fail("text outside the root element");
                // Text on both sides of a child joins into one string: <a>x<b/>y</a> gives a the
                // text "xy".
                if (!CharData('<', open.back()->text)) return false;
                continue;
            }
            if (StartsWith("<!--")) {
                if (!SkipPast("-->", "a comment")) return false;
                continue;
            }
            if (StartsWith("<![CDATA[")) {
                if (open.empty()) return Fail("CDATA outside the root element");
                // 9 is the length of "<![CDATA[". The content is copied as it stands, without
                // resolving references, and the 3 taken off below is the length of "]]>".
                const size_t start = pos_ + 9;
                pos_ = start;
                if (!SkipPast("]]>", "a CDATA section")) return false;
                open.back()->text.append(s_.substr(start, pos_ - 3 - start));
                continue;
            }
            if (StartsWith("<?")) {
                if (!SkipPast("?>", "a processing instruction")) return false;
                continue;
            }
            if (StartsWith("<!")) return Fail("declarations are not read inside the document");
            if (StartsWith("</")) {
                pos_ += 2;
                std::string name;
                if (!Name(name)) return false;
                SkipSpace();
                if (AtEnd() || s_[pos_] != '>') return Fail("the end tag </" + name + "> is not closed");
                ++pos_;
                // Only the innermost open element may close, so <a><b></a> fails at </a>.
                if (open.empty() || open.back()->name != name)
                    return Fail("the end tag </" + name + "> does not match" +
                                (open.empty() ? std::string() : " <" + open.back()->name + ">"));
                open.pop_back();
                continue;
            }
            // A start tag.
            const size_t tagStart = pos_;
            ++pos_;
            // Counted before the element is allocated, so the limit also bounds memory.
            if (++elements > limits_.maxElements) return Fail("the file holds too many elements");
            auto element = std::make_unique<XmlElement>();
            element->line = LineAt(tagStart);
            if (!Name(element->name) || !Attributes(*element)) return false;
            bool empty = false;
            if (s_[pos_] == '/') {
                ++pos_;
                if (AtEnd() || s_[pos_] != '>') return Fail("a '/' inside the tag <" + element->name + ">");
                empty = true;
            }
            ++pos_;
            // Taken before the move, which leaves `element` null.
            XmlElement* raw = element.get();
            if (open.empty()) {
                root = std::move(element);
            } else {
                open.back()->children.push_back(std::move(element));
            }
            if (!empty) {
                // Only elements with content count towards depth. With maxDepth 2, a third nested
                // <c> fails but <c/> passes in the same place. An empty root is never pushed, so
                // the loop ends on its next pass.
                if (static_cast<int>(open.size()) >= limits_.maxDepth) return Fail("elements are nested too deeply");
                open.push_back(raw);
            }
        }
        // Comments, instructions and white space may follow the root; anything else, a second root
        // included, is an error.
        if (!Misc()) return false;
        if (!AtEnd()) return Fail("more after the root element ends");
        return true;
    }

    std::string_view s_;
    XmlLimits limits_;
    size_t pos_ = 0;
    size_t failAt_ = 0;
    std::string error_;
    // Where LineAt stopped and the newlines seen up to there; mutable because LineAt is const.
    mutable size_t lineScan_ = 0;
    mutable int lineCount_ = 0;
};

}  // namespace

Result<std::unique_ptr<XmlElement>> ParseXml(std::string_view text, const XmlLimits& limits) { return Parser(text, limits).Run(); }

}  // namespace engine
