/*
 * Turns property-list XML into a tree of PlistValue and reads typed values back out of it. Loading
 * resolves the file, pugixml parses the whole text, and Reader then walks the elements
 * recursively, choosing the stored type by tag name. The first problem stops the walk: Reader
 * keeps the reason, false passes up through the levels, and parsePlist logs it and returns
 * nullopt, so callers get no partial tree. The accessors do not fail; on a type mismatch they give
 * nullptr or the caller's fallback. The point and rect parsers work separately, on plain strings.
 */
#include "plist.h"

#include "director.h"
#include "log.h"
#include "math.h"

#include <cerrno>
#include <cstdlib>
#include <initializer_list>
#include <pugixml.hpp>
#include <string_view>

namespace eng {

namespace {

// Deeper nesting than any real file has is treated as malformed (and keeps the stack safe).
constexpr int kMaxDepth = 64;

// Accepts the text only if strtoll used all of it and the number fits: "12px" stops at the 'p' and
// fails, and an out-of-range number sets errno.
bool parseInteger(const std::string& s, long long& out) {
    if (s.empty())
        return false;
    // strtoll sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    out = std::strtoll(s.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// Same checks as parseInteger. Callers trim first, since trailing blanks would leave `end` short
// of the terminator.
bool parseReal(const std::string& s, double& out) {
    if (s.empty())
        return false;
    errno = 0;
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return errno == 0 && end && *end == '\0';
}

std::string trimmed(const char* text) {
    std::string s(text);
    const auto first = s.find_first_not_of(" \t\r\n");
    // Blank text has no last character either, so it must leave before the length is computed.
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t\r\n") - first + 1);
}

// Plain concatenation; "literal" + std::string trips a false -Wrestrict in optimised GCC 12.
std::string joined(std::initializer_list<std::string_view> parts) {
    std::string out;
    for (auto p : parts)
        out.append(p);
    return out;
}

struct Reader {
    std::string error;

    // Returns false so that a caller can record the reason and leave in one statement.
    bool fail(std::string why) {
        error = std::move(why);
        return false;
    }

    // Reads one element, calling itself for array items and going through dict() for dict values.
    // `out` is assigned only once the element has been read whole.
    bool value(const pugi::xml_node& n, PlistValue& out, int depth) {
        // The top value has depth 0, so 64 levels below it pass and the 65th fails.
        if (depth > kMaxDepth)
            return fail("nesting too deep");
        const std::string tag = n.name();
        if (tag == "dict")
            return dict(n, out, depth);
        if (tag == "array") {
            auto arr = std::make_shared<PlistValue::Array>();
            for (auto c : n.children()) {
                if (c.type() != pugi::node_element)
                    continue;
                PlistValue v;
                if (!value(c, v, depth + 1))
                    return false;
                arr->push_back(std::move(v));
            }
            out.v = std::move(arr);
            return true;
        }
        if (tag == "string" || tag == "date" || tag == "data") {
            // text() does not look inside child elements, so without this check their content
            // would be dropped silently.
            for (auto c : n.children())
                if (c.type() == pugi::node_element)
                    return fail(joined({"<", tag, "> holds elements"}));
            out.v = std::string(n.text().get());
            return true;
        }
        if (tag == "integer") {
            long long i = 0;
            // An element without text reads as "", which parseInteger refuses: an empty integer is
            // an error, while an empty string element is valid.
            if (!parseInteger(trimmed(n.text().get()), i))
                return fail(joined({"bad integer \"", n.text().get(), "\""}));
            out.v = i;
            return true;
        }
        if (tag == "real") {
            double d = 0;
            if (!parseReal(trimmed(n.text().get()), d))
                return fail(joined({"bad real \"", n.text().get(), "\""}));
            out.v = d;
            return true;
        }
        if (tag == "true" || tag == "false") {
            out.v = (tag == "true");
            return true;
        }
        return fail(joined({"unknown element <", tag, ">"}));
    }

    // Keys and values are siblings in the XML, so haveKey tracks whose turn it is. A key followed
    // by another key, or by the end of the dict, is an error, and so is a value without a key.
    bool dict(const pugi::xml_node& n, PlistValue& out, int depth) {
        auto d = std::make_shared<PlistValue::Dict>();
        std::string key;
        bool haveKey = false;
        for (auto c : n.children()) {
            if (c.type() != pugi::node_element)
                continue;
            if (!haveKey) {
                if (std::string(c.name()) != "key")
                    return fail(joined({"<", c.name(), "> where a <key> was expected"}));
                key = c.text().get();
                haveKey = true;
                continue;
            }
            if (std::string(c.name()) == "key")
                return fail(joined({"key \"", key, "\" has no value"}));
            // A repeated key overwrites the earlier value, so the last one wins.
            PlistValue v;
            if (!value(c, v, depth + 1))
                return false;
            (*d)[key] = std::move(v);
            haveKey = false;
        }
        if (haveKey)
            return fail(joined({"key \"", key, "\" has no value"}));
        out.v = std::move(d);
        return true;
    }
};

// Splits at the first count - 1 commas and gives the last part everything left: with count 2,
// "1,2,3" leaves "2,3", which parseReal refuses. `out` may be partly written when this returns
// false.
bool parseFloats(const std::string& s, float* out, int count) {
    // "a,b" with optional spaces; every part must be a number.
    size_t pos = 0;
    for (int i = 0; i < count; ++i) {
        const size_t comma = i + 1 < count ? s.find(',', pos) : s.size();
        if (comma == std::string::npos)
            return false;
        double d = 0;
        if (!parseReal(trimmed(s.substr(pos, comma - pos).c_str()), d))
            return false;
        out[i] = float(d);
        pos = comma + 1;
    }
    return true;
}

// The text between a '{' at s[0] and its matching '}', which must end the string.
std::optional<std::string> braced(const std::string& raw) {
    const std::string s = trimmed(raw.c_str());
    // The size test comes first because front() and back() are undefined on an empty string.
    if (s.size() < 2 || s.front() != '{' || s.back() != '}')
        return std::nullopt;
    return s.substr(1, s.size() - 2);
}

} // namespace

// The pointer is borrowed. Copies of a PlistValue share one container, which lives as long as one
// of them still holds it.
const PlistValue::Dict* PlistValue::dict() const {
    auto p = std::get_if<std::shared_ptr<Dict>>(&v);
    return p ? p->get() : nullptr;
}

const PlistValue::Array* PlistValue::array() const {
    auto p = std::get_if<std::shared_ptr<Array>>(&v);
    return p ? p->get() : nullptr;
}

const PlistValue* PlistValue::get(const std::string& key) const {
    const Dict* d = dict();
    if (!d)
        return nullptr;
    auto it = d->find(key);
    return it == d->end() ? nullptr : &it->second;
}

// A string must be numeric as a whole after trimming: " 12 " gives 12, "12px" the fallback.
// Booleans give the fallback too.
double PlistValue::number(double fallback) const {
    if (auto i = std::get_if<long long>(&v))
        return double(*i);
    if (auto d = std::get_if<double>(&v))
        return *d;
    if (auto s = std::get_if<std::string>(&v)) {
        double d = 0;
        if (parseReal(trimmed(s->c_str()), d))
            return d;
    }
    return fallback;
}

std::string PlistValue::string(const std::string& fallback) const {
    if (auto s = std::get_if<std::string>(&v))
        return *s;
    return fallback;
}

// Strings are compared exactly, without trimming or case folding, so "yes" gives the fallback, as
// does a real.
bool PlistValue::boolean(bool fallback) const {
    if (auto b = std::get_if<bool>(&v))
        return *b;
    if (auto i = std::get_if<long long>(&v))
        return *i != 0;
    if (auto s = std::get_if<std::string>(&v)) {
        if (*s == "true" || *s == "YES" || *s == "1")
            return true;
        if (*s == "false" || *s == "NO" || *s == "0")
            return false;
    }
    return fallback;
}

std::optional<PlistValue> parsePlist(const std::string& xml, const std::string& sourceName) {
    pugi::xml_document doc;
    const auto result = doc.load_buffer(xml.data(), xml.size(), pugi::parse_default);
    if (!result) {
        warnf("plist %s: malformed XML (%s at offset %lld)", sourceName.c_str(),
              result.description(), static_cast<long long>(result.offset));
        return std::nullopt;
    }
    const pugi::xml_node root = doc.document_element();
    if (std::string(root.name()) != "plist") {
        warnf("plist %s: root element is <%s>, not <plist>", sourceName.c_str(), root.name());
        return std::nullopt;
    }
    pugi::xml_node top;
    for (auto c : root.children()) {
        if (c.type() != pugi::node_element)
            continue;
        // `top` tests false until the first element is stored in it, so a true value here means a
        // second one.
        if (top) {
            warnf("plist %s: more than one value under <plist>", sourceName.c_str());
            return std::nullopt;
        }
        top = c;
    }
    if (!top) {
        warnf("plist %s: empty <plist>", sourceName.c_str());
        return std::nullopt;
    }
    Reader reader;
    PlistValue out;
    if (!reader.value(top, out, 0)) {
        warnf("plist %s: %s", sourceName.c_str(), reader.error.c_str());
        return std::nullopt;
    }
    return out;
}

std::optional<PlistValue> loadPlistFile(const std::string& name) {
    const auto& files = Director::getInstance().getFileUtils();
    const std::string path = files.fullPathForFilename(name);
    // An empty path means the name was not resolved; the read is then skipped and both failures
    // share the log line below.
    auto text = path.empty() ? std::nullopt : files.getStringFromFile(path);
    if (!text) {
        warnf("plist %s: file not found or unreadable", name.c_str());
        return std::nullopt;
    }
    return parsePlist(*text, path);
}

std::optional<Vec2> parsePlistPoint(const std::string& s) {
    auto inner = braced(s);
    float v[2];
    // braced() looks only at the two ends, so "{1,2},{3,4}" passes it and is turned away here by
    // its inner braces. `v` is read only once both floats are set.
    if (!inner || inner->find_first_of("{}") != std::string::npos || !parseFloats(*inner, v, 2))
        return std::nullopt;
    return Vec2{v[0], v[1]};
}

std::optional<Rect> parsePlistRect(const std::string& s) {
    // "{{x,y},{w,h}}": split the inside at the comma between the two braced pairs.
    auto inner = braced(s);
    if (!inner)
        return std::nullopt;
    // For "{{1,2},{3,4}}" the inside is "{1,2},{3,4}": the first '}' is at 4 and the comma after
    // it at 5, which gives "{1,2}" and "{3,4}".
    const size_t close = inner->find('}');
    if (close == std::string::npos)
        return std::nullopt;
    // Searching from the '}' passes over the comma inside the first pair. Only blanks may stand
    // between that brace and the comma.
    const size_t comma = inner->find(',', close);
    if (comma == std::string::npos ||
        !trimmed(inner->substr(close + 1, comma - close - 1).c_str()).empty())
        return std::nullopt;
    auto origin = parsePlistPoint(inner->substr(0, close + 1));
    auto size = parsePlistPoint(inner->substr(comma + 1));
    if (!origin || !size)
        return std::nullopt;
    return Rect{origin->x, origin->y, size->x, size->y};
}

} // namespace eng
