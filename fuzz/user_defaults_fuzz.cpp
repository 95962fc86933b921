// The user defaults on any file left in their place: loading never fails, a bad file is kept
// aside, and a key set afterwards is saved and read back.
#include "engine/user_defaults.h"
#include "fuzz/quiet_log.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

const std::string& folder() {
    static const std::string dir = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "bw-fuzz-defaults-XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        return pattern;
    }();
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    bwfuzz::quietLog();
    const std::string path = folder() + "/UserDefault.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), std::streamsize(size));
    {
        eng::UserDefaults defaults(path);
        defaults.getBoolForKey("1-1");
        defaults.setBoolForKey("2-3", true);
    }
    if (!eng::UserDefaults(path).getBoolForKey("2-3"))
        std::abort(); // the key just set was lost
    return 0;
}
