#pragma once
// How the game touches the disk. Everything it writes goes into a folder opened once and
// checked to be a real folder of this user, never through a link at its last step: a link
// planted in the data folder or in place of the album cannot make the game write elsewhere. A
// file is written as a temporary beside it, synced, its size checked, then renamed into place,
// so a crash leaves the old file or the whole new one. Everything it reads must be a regular
// file no larger than its kind allows, so a FIFO never hangs the game and a huge file never
// fills its memory.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace eng::file_io {

// A folder held open for writing into.
class Folder {
public:
    // The folder at `path`, made first (with its parents) when `make` is set. nullopt, with
    // the reason in `why`, when it is missing, a link or not a folder, or, with `mustBeOwn`,
    // another user's (a folder named for one output, such as /tmp, may be anyone's).
    static std::optional<Folder> open(const std::string& path, bool make, std::string* why,
                                      bool mustBeOwn = true);
    Folder(Folder&& other) noexcept;
    Folder& operator=(Folder&&) = delete;
    Folder(const Folder&) = delete;
    ~Folder();
    int fd() const { return fd_; }
    const std::string& path() const { return path_; }

private:
    Folder(int fd, std::string path) : fd_(fd), path_(std::move(path)) {}
    int fd_;
    std::string path_;
};

// Writes `data` as `name` in the folder, whole or not at all; a link at the name is replaced,
// not followed. False with the reason in `why`.
bool writeWhole(const Folder& folder, const std::string& name, std::string_view data,
                std::string* why);
// Writes `data` under the first name nameFor(1), nameFor(2), ... that is free, never
// replacing a file; the name used, or nullopt with the reason in `why`.
std::optional<std::string> writeUnderFreeName(const Folder& folder,
                                              const std::function<std::string(int)>& nameFor,
                                              std::string_view data, std::string* why);
// Opens a file of the game's own in the folder (flags as open(2)'s, created 0644): whatever
// else stands at the name (a link, a FIFO) is removed first. -1 with errno on failure.
int openOwnFile(const Folder& folder, const std::string& name, int flags);

// Whether a file's name is that of one of the game's temporary files (only the game makes
// such names).
bool isTemporaryName(const std::string& name);

// The largest file of each kind the game reads: well above its own, far below harm.
inline constexpr std::size_t kMaxPictureBytes = 32u << 20;
inline constexpr std::size_t kMaxSoundBytes = 4u << 20;  // decoded whole into memory
inline constexpr std::size_t kMaxMusicBytes = 32u << 20; // streamed while it plays

// The size of the regular file at `path` when it is at most `maxBytes`; nullopt with the
// reason in `why` otherwise (for readers that take a path, such as the sound decoder).
std::optional<std::size_t> regularFileSize(const std::string& path, std::size_t maxBytes,
                                           std::string* why = nullptr);

// The whole of the regular file at `path` (a link to one is fine) when it holds at most
// `maxBytes`; nullopt with the reason in `why` otherwise. Never blocks on a FIFO or a device.
std::optional<std::string> readRegularFile(const std::string& path, std::size_t maxBytes,
                                           std::string* why = nullptr);

} // namespace eng::file_io
