/*
 * Turns a tree of values into the text of an XML property list. The function document writes the
 * fixed header and hands the root to writeDict, which calls write for each value; write calls back
 * into writeDict for nested dictionaries and into itself for arrays. All of them append to one
 * string, and depth sets the indent.
 */
#include "plist.hpp"

#include <cstdio>

namespace assetgen::plist {

namespace {

// Quotes stay as they are, since the text goes between tags and not into attributes.
std::string escape(const std::string& s) {
    std::string out;
    for (char c : s) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// Keeps six significant digits: 0.5 gives 0.5, but 1234567 gives 1.23457e+06.
std::string real(double d) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.6g", d);
    return buf;
}

void write(std::string& out, const Value& value, int depth);

void writeDict(std::string& out, const Dict& dict, int depth) {
    const std::string pad(depth * 4, ' ');
    out += pad + "<dict>\n";
    for (const auto& [key, value] : dict) {
        out += pad + "    <key>" + escape(key) + "</key>\n";
        // One level deeper, which lines the value up with its key.
        write(out, value, depth + 1);
    }
    out += pad + "</dict>\n";
}

void write(std::string& out, const Value& value, int depth) {
    const std::string pad(depth * 4, ' ');
    if (const auto* s = std::get_if<std::string>(&value.v)) {
        out += pad + "<string>" + escape(*s) + "</string>\n";
    } else if (const auto* i = std::get_if<long>(&value.v)) {
        out += pad + "<integer>" + std::to_string(*i) + "</integer>\n";
    } else if (const auto* d = std::get_if<double>(&value.v)) {
        out += pad + "<real>" + real(*d) + "</real>\n";
    } else if (const auto* b = std::get_if<bool>(&value.v)) {
        out += pad + (*b ? "<true/>\n" : "<false/>\n");
    } else if (const auto* dict = std::get_if<std::shared_ptr<Dict>>(&value.v)) {
        writeDict(out, **dict, depth);
    } else {
        out += pad + "<array>\n";
        // Arrays are what remains after the tests above. A new type in the variant needs its own
        // branch before this one, or std::get throws.
        for (const Value& item : *std::get<std::shared_ptr<Array>>(value.v)) {
            write(out, item, depth + 1);
        }
        out += pad + "</array>\n";
    }
}

} // namespace

std::string document(const Dict& root) {
    std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                      "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                      "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
                      "<plist version=\"1.0\">\n";
    writeDict(out, root, 0);
    out += "</plist>\n";
    return out;
}

} // namespace assetgen::plist
