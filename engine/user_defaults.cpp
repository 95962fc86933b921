#include "user_defaults.h"

#include "file_io.h"
#include "files.h"
#include "log.h"
#include "plist.h"

#include <filesystem>
#include <pugixml.hpp>
#include <sstream>

namespace eng {

namespace fs = std::filesystem;

namespace {

// Unreadable files are kept for a look later, the newest few only: path.bad is the newest,
// then path.bad.1 and so on. However many there have been, the store is still saved.
constexpr int kKeptBadCopies = 3;

// A few hundred settings take a few kilobytes; a file far larger is not one of ours and is not
// read (a FIFO, a device or a huge file is moved aside unread).
constexpr std::size_t kMaxFileBytes = 1u << 20;

std::string badCopy(const std::string& path, int age) {
    return age == 0 ? path + ".bad" : path + ".bad." + std::to_string(age);
}

// Removes the copies that are too old to keep, older versions' long lines of them included.
void dropOldBadCopies(const std::string& path) {
    const fs::path p(path);
    const std::string prefix = p.filename().string() + ".bad.";
    const fs::path folder = p.has_parent_path() ? p.parent_path() : fs::path(".");
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.rfind(prefix, 0) != 0)
            continue;
        const std::string age = name.substr(prefix.size());
        const bool number = !age.empty() && age.size() < 6 &&
                            age.find_first_not_of("0123456789") == std::string::npos;
        if (number && std::stoi(age) >= kKeptBadCopies - 1) {
            std::error_code rmEc;
            fs::remove(it->path(), rmEc);
        }
    }
}

// Moves a file that could not be read out of the way to path.bad, the older copies one step
// down, so that nothing it held is overwritten.
bool moveAside(const std::string& path) {
    std::error_code ec;
    dropOldBadCopies(path);
    for (int age = kKeptBadCopies - 2; age >= 0; --age) {
        if (fs::exists(badCopy(path, age), ec))
            fs::rename(badCopy(path, age), badCopy(path, age + 1), ec);
    }
    fs::rename(path, badCopy(path, 0), ec);
    if (ec) {
        logf("UserDefaults: cannot move %s aside: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    logf("UserDefaults: kept the unreadable file as %s", badCopy(path, 0).c_str());
    return true;
}

} // namespace

UserDefaults::UserDefaults(std::string filePath) : path_(std::move(filePath)) {
    load();
}

void UserDefaults::load() {
    std::error_code ec;
    if (!fs::exists(fs::symlink_status(path_, ec)))
        return;
    std::optional<PlistValue> plist;
    std::string why = "not a list of settings";
    if (const auto text = file_io::readRegularFile(path_, kMaxFileBytes, &why))
        plist = parsePlist(*text, path_);
    if (!plist || !plist->isDict()) {
        logf("UserDefaults: %s is unreadable or corrupt (%s); starting with fresh defaults",
             path_.c_str(), why.c_str());
        clean_ = false;
        mayWrite_ = moveAside(path_);
        return;
    }
    for (const auto& [key, value] : *plist->dict()) {
        if (auto b = std::get_if<bool>(&value.v))
            values_[key] = *b;
        else
            logf("UserDefaults: %s: key \"%s\" is not a boolean, ignored", path_.c_str(),
                 key.c_str());
    }
}

bool UserDefaults::getBoolForKey(const std::string& key, bool defaultValue) const {
    auto it = values_.find(key);
    return it == values_.end() ? defaultValue : it->second;
}

void UserDefaults::setBoolForKey(const std::string& key, bool value) {
    values_[key] = value;
    flush();
}

bool UserDefaults::flush() {
    if (!mayWrite_) {
        logf("UserDefaults: not writing %s: the unreadable file there could not be moved aside",
             path_.c_str());
        return false;
    }
    pugi::xml_document doc;
    auto decl = doc.append_child(pugi::node_declaration);
    decl.append_attribute("version") = "1.0";
    decl.append_attribute("encoding") = "UTF-8";
    auto plist = doc.append_child("plist");
    plist.append_attribute("version") = "1.0";
    auto dict = plist.append_child("dict");
    for (const auto& [key, value] : values_) {
        dict.append_child("key").text().set(key.c_str());
        dict.append_child(value ? "true" : "false");
    }
    std::ostringstream out;
    doc.save(out, "  ");
    if (!FileUtils::writeFileAtomically(path_, out.str())) {
        logf("UserDefaults: could not save %s", path_.c_str());
        return false;
    }
    return true;
}

} // namespace eng
