/*
 * Scans text once from left to right, turning each complete escape into a number and that number
 * into one to five bytes. Whatever is not a complete escape is copied one byte at a time.
 */
#include "game/menus/unicode_escape.h"

#include "game/core/game_log.h"

#include <cctype>
#include <cmath>

std::optional<std::string> unicode2UTF8(double codePoint) {
    const long long n = codePoint < 0 ? 0 : static_cast<long long>(std::floor(codePoint));
    auto byte = [](long long v) { return static_cast<char>(static_cast<unsigned char>(v)); };
    std::string out;
    if (n < 128) {
        out += byte(n);
    } else if (n < 2048) {
        // The first byte tells the length and holds the top bits; each further byte holds six
        // bits. For 233 that is 192 + 3 = 195, then 128 + 41 = 169.
        out += byte(192 + n / 64);
        out += byte(128 + n % 64);
    } else if (n < 65536) {
        out += byte(224 + n / 4096);
        out += byte(128 + (n / 64) % 64);
        out += byte(128 + n % 64);
    } else if (n < 2097152) {
        out += byte(240 + n / 262144);
        out += byte(128 + (n / 4096) % 64);
        out += byte(128 + (n / 64) % 64);
        out += byte(128 + n % 64);
    } else if (n < 8388608) {
        // Below 8388608 the bits this first byte could hold are all zero, so it is constant.
        out += byte(248);
        out += byte(128 + (n / 262144) % 64);
        out += byte(128 + (n / 4096) % 64);
        out += byte(128 + (n / 64) % 64);
        out += byte(128 + n % 64);
    } else {
        gameLog("error: code point %lld is too large for UTF-8", n);
        return std::nullopt;
    }
    return out;
}

std::string unescapeUnicode(const std::string& text) {
    std::string out;
    // Enough for the whole result, since six characters become at most three bytes.
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        // The length test comes before the read of the next character, so a cut-off escape at the
        // end is copied as it is.
        const bool escape = text[i] == '\\' && i + 6 <= text.size() && text[i + 1] == 'u';
        if (escape) {
            bool hex = true;
            for (size_t k = i + 2; k < i + 6; ++k) {
                hex = hex && std::isxdigit(static_cast<unsigned char>(text[k]));
            }
            // std::stol would accept a sign or leading spaces and throw without digits, so all
            // four characters are checked first.
            if (hex) {
                const long code = std::stol(text.substr(i + 2, 4), nullptr, 16);
                if (auto bytes = unicode2UTF8(double(code))) {
                    out += *bytes;
                    i += 6;
                    continue;
                }
            }
        }
        out += text[i++];
    }
    return out;
}
