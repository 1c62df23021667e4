// A small XML reader for content files written by tools (Tiled's maps and tilesets): elements,
// attributes, text, the five named entities and character references, comments, processing
// instructions and CDATA. No DTDs, no namespaces, no external entities: a document type
// declaration is refused, so a hostile file cannot make it fetch or expand anything. Input
// size, nesting depth and element count are capped; parsing never throws and says where it
// failed (line and column) in words. Our own rather than a library: the browser build's size
// budget has no room for a general XML library, and maps need only this much.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/data/Result.h"

namespace engine {

struct XmlElement {
    std::string name;
    std::vector<std::pair<std::string, std::string>> attributes;  // in document order
    std::vector<std::unique_ptr<XmlElement>> children;
    std::string text;  // the character data directly inside, all pieces joined
    int line = 0;      // where the start tag begins

    // The attribute's value, or null when absent.
    const std::string* Attribute(std::string_view key) const;
    std::string AttributeOr(std::string_view key, const std::string& fallback) const;
    // The first child with this name, or null.
    const XmlElement* Child(std::string_view childName) const;
};

struct XmlLimits {
    size_t maxBytes = 16u << 20;
    int maxDepth = 32;
    size_t maxElements = 1u << 18;
};

// The document's root element, or what is wrong with it (naming the line and column).
Result<std::unique_ptr<XmlElement>> ParseXml(std::string_view text, const XmlLimits& limits = {});

}  // namespace engine
