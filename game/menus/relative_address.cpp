/*
 * Resolves a link by trying the forms a reference can take, from a complete address down to a
 * relative path, and returning at the first that fits. Each form keeps a shorter or longer front
 * part of the base. Only references with a path of their own go through the dot-segment removal.
 * The work is purely on text: nothing is decoded or fetched.
 */
#include "game/menus/relative_address.h"

#include <vector>

namespace {

// Length of "scheme:" at the start, or 0 when the text does not start with a scheme.
size_t schemeLength(const std::string& s) {
    for (size_t i = 0; i < s.size(); ++i) {
        const char c = s[i];
        if (c == ':')
            return i > 0 ? i + 1 : 0;
        const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
        const bool other = (c >= '0' && c <= '9') || c == '+' || c == '-' || c == '.';
        // Digits and signs count only after a first letter: "http:" gives 5, "1a:" gives 0, and
        // "art/a.png" gives 0 at its slash.
        if (!letter && !(i > 0 && other))
            return 0;
    }
    return 0;
}

// Joins a path with its "." and ".." segments taken out, as a browser does.
std::string removeDotSegments(const std::string& path) {
    std::vector<std::string> kept;
    size_t start = 1; // the path starts with "/"
    // The <= lets a path ending in "/" yield one last empty segment, so "/a/" keeps its final
    // slash.
    while (start <= path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        const std::string segment = path.substr(start, end - start);
        const bool last = end == path.size();
        if (segment == "..") {
            // A ".." at the root has nothing to remove and is dropped: "/../a" becomes "/a".
            if (!kept.empty())
                kept.pop_back();
            // A final ".." names a folder, so an empty segment keeps the slash: "/a/b/.." becomes
            // "/a/".
            if (last)
                kept.emplace_back();
        } else if (segment == ".") {
            if (last)
                kept.emplace_back();
        } else {
            kept.push_back(segment);
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& s : kept)
        out += "/" + s;
    return out.empty() ? "/" : out;
}

} // namespace

std::string resolveAddress(const std::string& base, const std::string& reference) {
    if (schemeLength(reference) > 0)
        return reference;
    const size_t scheme = schemeLength(base);
    if (scheme == 0 || base.compare(scheme, 2, "//") != 0)
        return reference;
    const size_t pathStart = base.find_first_of("/?#", scheme + 2);
    const std::string origin = base.substr(0, pathStart);
    // Must come before the tests below, which read the first character.
    if (reference.empty())
        return base.substr(0, base.find('#'));
    if (reference.rfind("//", 0) == 0)
        return base.substr(0, scheme) + reference;
    if (reference[0] == '#')
        return base.substr(0, base.find('#')) + reference;
    std::string basePath =
        pathStart == std::string::npos
            ? "/"
            : base.substr(pathStart, base.find_first_of("?#", pathStart) - pathStart);
    if (basePath.empty() || basePath[0] != '/')
        basePath = "/" + basePath;
    if (reference[0] == '?')
        return origin + basePath + reference;
    const size_t tail = reference.find_first_of("?#");
    const std::string refPath = reference.substr(0, tail);
    const std::string rest = tail == std::string::npos ? "" : reference.substr(tail);
    // The base path is kept up to its last slash: "/dir/list.json" with "../a.png" merges to
    // "/dir/../a.png", which ends as "/a.png". refPath cannot be empty, as references starting
    // with "?" or "#" have already returned.
    const std::string merged =
        refPath[0] == '/' ? refPath : basePath.substr(0, basePath.rfind('/') + 1) + refPath;
    // The query and fragment are added after the clean-up, so dots and slashes inside them stay.
    return origin + removeDotSegments(merged) + rest;
}
