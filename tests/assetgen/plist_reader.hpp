// Reads the property lists the generator writes, into plain maps for checking.
#pragma once

#include <filesystem>
#include <map>
#include <pugixml.hpp>
#include <string>

namespace assetgen::test {

// The <dict> under <plist>, or an empty node when the file is not a property list.
inline pugi::xml_node rootDict(pugi::xml_document& doc, const std::filesystem::path& file) {
    if (!doc.load_file(file.c_str())) {
        return {};
    }
    return doc.child("plist").child("dict");
}

// The value node that follows <key>name</key> in a dict.
inline pugi::xml_node valueOf(pugi::xml_node dict, const std::string& name) {
    for (pugi::xml_node key = dict.child("key"); key; key = key.next_sibling("key")) {
        if (name == key.text().get()) {
            return key.next_sibling();
        }
    }
    return {};
}

} // namespace assetgen::test
