/*
 * Reads a catalogue whose text may be damaged. parse refuses a body nested too deep, mends its
 * characters with mendText and only then hands it to the JSON library; a failure comes back as an
 * empty optional with a reason. In the result an "apps" array holds objects only, at most kMaxApps
 * of them. summary goes the other way, from a catalogue to indented text cut to a length.
 */
#include "game/menus/catalogue_json.h"

#include "game/core/game_log.h"

#include <cctype>

namespace catalogue_json {

namespace {

const char* const kReplacement = "\xEF\xBF\xBD"; // U+FFFD

// Length of the well-formed UTF-8 sequence at text[i], or 0 when there is none.
std::size_t utf8Length(std::string_view text, std::size_t i) {
    const auto at = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = at(i);
    if (lead < 0x80)
        return 1;
    std::size_t length = 0;
    unsigned char low = 0x80, high = 0xBF; // range of the second byte
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing above U+10FFFF
    } else {
        return 0;
    }
    // The length is tested first, so a sequence cut off by the end of the text is refused before
    // its second byte is read. The bytes E0 80 80 fail here: E0 raises low to A0, and 80 lies
    // below it.
    if (i + length > text.size() || at(i + 1) < low || at(i + 1) > high)
        return 0;
    for (std::size_t k = i + 2; k < i + length; ++k)
        if (at(k) < 0x80 || at(k) > 0xBF)
            return 0;
    return length;
}

// The value of the four hex digits after "\u" at text[i], or -1.
long escapeValue(std::string_view text, std::size_t i) {
    // An index at or past the end fails here too, so mendText can ask about i + 6 without a check
    // of its own.
    if (i + 6 > text.size() || text[i] != '\\' || text[i + 1] != 'u')
        return -1;
    long value = 0;
    for (std::size_t k = i + 2; k < i + 6; ++k) {
        const auto c = static_cast<unsigned char>(text[k]);
        if (!std::isxdigit(c))
            return -1;
        value = value * 16 + (std::isdigit(c) ? c - '0' : std::tolower(c) - 'a' + 10);
    }
    return value;
}

bool isHighSurrogate(long v) {
    return v >= 0xD800 && v <= 0xDBFF;
}

bool isLowSurrogate(long v) {
    return v >= 0xDC00 && v <= 0xDFFF;
}

} // namespace

// Counts brackets outside strings without parsing: [[1]] gives 2, and brackets within quotes add
// nothing. It stops at the first level beyond stopAt, so a result above stopAt says only that the
// text is too deep, not how deep.
int nestingDepth(std::string_view text, int stopAt) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            deepest = std::max(deepest, ++depth);
            if (deepest > stopAt)
                return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return deepest;
}

std::string mendText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    bool inString = false;
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = utf8Length(text, i);
        if (length == 0) {
            out += kReplacement;
            // Only one byte is passed over, so a good character right after a broken lead
            // survives: C3 28 becomes U+FFFD and "(".
            ++i;
            continue;
        }
        const char c = text[i];
        if (inString && c == '\\') {
            const long value = escapeValue(text, i);
            if (isHighSurrogate(value) && isLowSurrogate(escapeValue(text, i + 6))) {
                out.append(text.substr(i, 12));
                i += 12;
            } else if (isHighSurrogate(value) || isLowSurrogate(value)) {
                out += "\\ufffd";
                i += 6;
            } else {
                // Any other escape is the reader's; its second character is kept with it so
                // an escaped quote never ends the string here.
                out.append(text.substr(i, std::min<std::size_t>(2, text.size() - i)));
                i += 2;
            }
            continue;
        }
        if (c == '"')
            inString = !inString;
        out.append(text.substr(i, length));
        i += length;
    }
    return out;
}

std::optional<nlohmann::json> parse(std::string_view body, std::string* error) {
    const auto fail = [error](std::string why) -> std::optional<nlohmann::json> {
        if (error)
            *error = std::move(why);
        return std::nullopt;
    };
    if (nestingDepth(body) > kMaxDepth)
        return fail("nested deeper than " + std::to_string(kMaxDepth) + " levels");
    // With exceptions switched off, a syntax error gives a discarded value, which the next test
    // catches.
    auto parsed = nlohmann::json::parse(mendText(body), nullptr, false);
    if (parsed.is_discarded())
        return fail("not JSON");
    if (!parsed.is_object())
        return fail("not a JSON object");
    auto apps = parsed.find("apps");
    if (apps == parsed.end() || !apps->is_array())
        return parsed;
    nlohmann::json kept = nlohmann::json::array();
    std::size_t dropped = 0;
    for (auto& app : *apps) {
        if (!app.is_object()) {
            ++dropped;
            continue;
        }
        if (kept.size() < kMaxApps)
            kept.push_back(std::move(app));
    }
    if (dropped)
        gameLog("More Games: %zu entries of the app list are not apps, dropped", dropped);
    // Moving entries out left the array's size unchanged, so this still counts all that were
    // listed. It must come before kept replaces the array.
    const std::size_t listed = apps->size() - dropped;
    if (listed > kMaxApps)
        gameLog("More Games: the catalogue lists %zu apps, the first %zu are kept", listed,
                kMaxApps);
    *apps = std::move(kept);
    return parsed;
}

std::string summary(const nlohmann::json& catalogue, std::size_t maxBytes) {
    std::string text = catalogue.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
    if (text.size() <= maxBytes)
        return text;
    // If maxBytes falls on the second byte of a two-byte character, keep steps back by one and the
    // whole character goes. The closing note comes on top of maxBytes.
    std::size_t keep = maxBytes;
    // Cut before a character, never inside one.
    while (keep > 0 && (static_cast<unsigned char>(text[keep]) & 0xC0) == 0x80)
        --keep;
    const std::size_t cut = text.size() - keep;
    text.resize(keep);
    return text + "\n... (" + std::to_string(cut) + " more bytes)";
}

} // namespace catalogue_json
