#pragma once
// The catalogue service writes non-ASCII text as \uXXXX escapes; the game turns them into
// UTF-8 bytes before the JSON reader sees the text.
#include <optional>
#include <string>

// The UTF-8 bytes of a code point (negative values count as 0, fractions are dropped);
// nullopt for code points from 8388608 up, which have no encoding here.
std::optional<std::string> unicode2UTF8(double codePoint);

// Replaces every backslash-u-four-hex-digits escape by the bytes of its code point; all other
// text stays as it is.
std::string unescapeUnicode(const std::string& text);
