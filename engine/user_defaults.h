#pragma once
// Boolean user defaults persisted in the writable folder. Every write goes through a
// temporary file and a rename so an interrupted write never loses earlier keys. A corrupt file
// is logged, kept beside as ".bad" (the newest three such copies are kept), and a fresh store
// is started.
#include <map>
#include <string>

namespace eng {

class UserDefaults {
public:
    explicit UserDefaults(std::string filePath);
    bool getBoolForKey(const std::string& key, bool defaultValue = false) const;
    void setBoolForKey(const std::string& key, bool value);
    // Writes the store now (setBoolForKey also writes); false and a log line on failure.
    bool flush();
    const std::string& path() const { return path_; }
    // False when the file existed but could not be read; the keys then read as defaults and the
    // bad file is never overwritten by that failed read.
    bool loadedCleanly() const { return clean_; }

private:
    void load();
    std::string path_;
    std::map<std::string, bool> values_;
    bool clean_ = true;
    bool mayWrite_ = true; // false when a bad file could not be moved aside: never overwrite it
};

} // namespace eng
