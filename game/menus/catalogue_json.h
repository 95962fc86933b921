#pragma once
// Reading the more-games catalogue's text. The text comes from a server we do not control, so
// the reader refuses what could hurt the game (nesting deeper than any catalogue needs, which
// anything recursive over the tree would crash on), mends what it can (bytes that are not
// UTF-8, halves of surrogate pairs) so one odd name never costs the whole list, keeps the list
// to a size the game can show, and never throws.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace catalogue_json {

// Deeper than any catalogue needs ({"apps":[{...}]} is three levels).
constexpr int kMaxDepth = 32;
// More apps than a child could ever scroll through; the rest are dropped with a log line.
constexpr std::size_t kMaxApps = 64;
// The ready catalogue is logged cut to this many bytes.
constexpr std::size_t kSummaryBytes = 4096;

// The deepest nesting of arrays and objects in a JSON text (brackets inside strings do not
// count); counting stops once `stopAt` is passed, so the answer is at most stopAt + 1.
int nestingDepth(std::string_view text, int stopAt = kMaxDepth);

// The text with every byte sequence that is not UTF-8, and every \u escape of a surrogate
// without its other half, replaced by U+FFFD (as bytes, or as the escape \ufffd).
std::string mendText(std::string_view text);

// The catalogue in a body: an object, its "apps" (when an array) holding only objects, at most
// kMaxApps of them. nullopt when the body cannot be a catalogue; `error` then says why.
std::optional<nlohmann::json> parse(std::string_view body, std::string* error = nullptr);

// A readable dump of the catalogue for the log, cut to at most `maxBytes` (plus a note of what
// was cut).
std::string summary(const nlohmann::json& catalogue, std::size_t maxBytes = kSummaryBytes);

} // namespace catalogue_json
