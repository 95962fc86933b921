#pragma once
// Apple-style XML property lists (dict, array, string, integer, real, true/false).
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace eng {

struct PlistValue {
    using Dict = std::map<std::string, PlistValue>;
    using Array = std::vector<PlistValue>;
    std::variant<std::monostate, std::string, long long, double, bool, std::shared_ptr<Dict>,
                 std::shared_ptr<Array>>
        v;

    bool isDict() const { return std::holds_alternative<std::shared_ptr<Dict>>(v); }
    bool isArray() const { return std::holds_alternative<std::shared_ptr<Array>>(v); }
    const Dict* dict() const;
    const Array* array() const;
    // Value of a dict key, or nullptr when this is not a dict or has no such key.
    const PlistValue* get(const std::string& key) const;
    // Numbers read from integer, real, or numeric string values; fallback otherwise.
    double number(double fallback = 0) const;
    std::string string(const std::string& fallback = {}) const;
    bool boolean(bool fallback = false) const;
};

// nullopt and one log line naming the source for anything malformed.
std::optional<PlistValue> parsePlist(const std::string& xml, const std::string& sourceName);
std::optional<PlistValue> loadPlistFile(const std::string& name); // through FileUtils

// "{x,y}" and "{{x,y},{w,h}}" strings of sheets; nullopt when malformed.
struct Rect;
struct Vec2;
std::optional<Vec2> parsePlistPoint(const std::string& s);
std::optional<Rect> parsePlistRect(const std::string& s);

} // namespace eng
