// The program on data folders that someone has tampered with, or that cannot be written:
// links in place of its files and of the folder, a FIFO and a huge file in place of its
// settings, a family's files that look like temporaries, a read-only folder and a full disk.
// In every case it ends by itself (a case that hangs ends at the time-out, as a failure), writes
// nothing outside its folders, and what was stored is still there.
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

const fs::path program = fs::path(BW_ASSET_ROOT) / "bubblywheels";
// Compared byte for byte after a run, so even a harmless rewrite of the settings would show.
const std::string kSettings = "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>1-1</key>"
                              "<true/></dict></plist>\n";

// Makes one shell word of a path, spaces included; the path must hold no single quote itself.
std::string quoted(const fs::path& p) {
    return "'" + p.string() + "'";
}

// A file that is not there reads as empty, so a comparison of contents also fails when the file is
// gone.
std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// A read-only folder even for root: a read-only bind mount in a mount namespace of the run's
// own (root), or the folder's write bits taken away (anyone else). "" when neither can be had.
std::string readOnlyPrefix(const fs::path& folder) {
    // Root writes regardless of the write bits, so only a read-only mount holds it back.
    if (::geteuid() != 0) {
        fs::permissions(folder,
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        return "";
    }
    // Tried on a harmless command first, since some systems and containers forbid new mount
    // namespaces even to root.
    const auto probe = bwtest::runCommand("unshare -m true 2>/dev/null");
    if (probe.status != 0)
        return "unavailable";
    // The folder is bound onto itself and that mount made read-only. The rest of the command line
    // arrives as "$@", and exec hands it the shell's place, so the exit status is the program's
    // own. The mount goes away with the namespace.
    return "unshare -m sh -c 'mount --bind " + quoted(folder) + " " + quoted(folder) +
           " && mount -o remount,bind,ro " + quoted(folder) + " " + quoted(folder) +
           " && exec \"$@\"' -- ";
}

// The program is given data and album; outside must come through unchanged; home and cwd serve the
// cases that name no folder.
struct Folders {
    fs::path root, data, album, outside, home, cwd;
};

struct Case {
    // More than a label: a name containing "home" or "XDG" makes the case run without the folder
    // options.
    const char* name;
    // Prepares the folders; returns what goes before the program on its command line.
    std::function<std::string(const Folders&)> prepare;
    int status; // the exit status expected
    // Further checks of the run's output and folders.
    std::function<void(const Folders&, const std::string& out)> check;
};

void settingsKept(const Folders& f, const std::string&) {
    EXPECT_EQ(slurp(f.data / "UserDefault.xml"), kSettings);
}

TEST(DataFolder, TamperedOrUnwritableFoldersNeverLeadTheGameOutsideThem) {
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    // The look-alike files are dated an hour back, so that being new cannot be what spares them.
    const auto old = fs::file_time_type::clock::now() - std::chrono::hours(1);
    const Case cases[] = {
        {"a link in place of the lock",
         [](const Folders& f) {
             fs::create_symlink(f.outside / "letter.txt", f.data / ".lock");
             return std::string();
         },
         0,
         [](const Folders& f, const std::string&) {
             // symlink_status looks at the entry itself; following the link would find the regular
             // letter behind it and pass wrongly.
             EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(f.data / ".lock")));
         }},
        {"a link in place of the log",
         [](const Folders& f) {
             fs::create_symlink(f.outside / "letter.txt", f.data / "bubblywheels.log");
             return std::string();
         },
         0,
         [](const Folders& f, const std::string&) {
             // The log has to be written in the folder itself; the letter compared after each run
             // shows that nothing went through the link.
             EXPECT_NE(slurp(f.data / "bubblywheels.log").find("canvas size"), std::string::npos);
         }},
        {"the data folder is a link",
         [](const Folders& f) {
             fs::remove_all(f.data);
             fs::create_directory_symlink(f.outside, f.data);
             return std::string();
         },
         1,
         [](const Folders& f, const std::string& out) {
             EXPECT_NE(out.find("it is a link, not a folder"), std::string::npos) << out;
             // A lock here would mean that the program had followed the link before refusing it.
             EXPECT_FALSE(fs::exists(f.outside / ".lock"));
         }},
        {"a FIFO in place of the settings",
         [](const Folders& f) {
             // Opening a FIFO to read normally blocks until a writer comes, and none does here, so
             // a plain open would hang until the time-out.
             EXPECT_EQ(::mkfifo((f.data / "UserDefault.xml").c_str(), 0644), 0);
             return std::string();
         },
         0,
         [](const Folders& f, const std::string&) {
             EXPECT_TRUE(fs::is_fifo(f.data / "UserDefault.xml.bad"));
         }},
        {"a sparse gigabyte in place of the settings",
         [](const Folders& f) {
             std::ofstream(f.data / "UserDefault.xml") << "<";
             // Only the length grows, to 1,073,741,824 bytes, so the case needs hardly any disk
             // space where the file system keeps sparse files.
             fs::resize_file(f.data / "UserDefault.xml", std::uintmax_t(1) << 30);
             return std::string();
         },
         0,
         [](const Folders& f, const std::string&) {
             EXPECT_EQ(fs::file_size(f.data / "UserDefault.xml.bad"), std::uintmax_t(1) << 30);
         }},
        {"a family's files that look like temporaries",
         [old](const Folders& f) {
             for (const auto& p : {f.data / "holiday.jpg.tmp-family", f.album / "b.jpg.tmp-123456",
                                   f.data / "icons" / "x.tmp-abcdef"}) {
                 fs::create_directories(p.parent_path());
                 std::ofstream(p) << "a family's picture";
                 // The date is set after the text is written and the file closed, as writing would
                 // make it new again.
                 fs::last_write_time(p, old);
             }
             std::ofstream(f.data / "UserDefault.xml") << kSettings;
             return std::string();
         },
         0,
         [](const Folders& f, const std::string& out) {
             settingsKept(f, out);
             for (const auto& p : {f.data / "holiday.jpg.tmp-family", f.album / "b.jpg.tmp-123456",
                                   f.data / "icons" / "x.tmp-abcdef"})
                 EXPECT_EQ(slurp(p), "a family's picture") << p;
         }},
        {"a read-only data folder",
         [](const Folders& f) {
             // The settings are stored while the folder can still be written to.
             std::ofstream(f.data / "UserDefault.xml") << kSettings;
             return readOnlyPrefix(f.data);
         },
         0,
         [](const Folders& f, const std::string& out) {
             settingsKept(f, out);
             // The whole output is compared, so this message must come once and with no other
             // beside it.
             EXPECT_EQ(out, "the data folder " + f.data.string() +
                                " cannot be written: the game starts with the settings it holds "
                                "and saves nothing in this run\n");
         }},
        {"a read-only disk with no data folder yet",
         [](const Folders& f) {
             // The parent is made read-only too, as the folder itself is gone and has to be made
             // anew.
             fs::remove_all(f.data);
             return readOnlyPrefix(f.root);
         },
         1,
         [](const Folders& f, const std::string& out) {
             EXPECT_NE(out.find("cannot use the data folder " + f.data.string() +
                                ": cannot make the folder: "),
                       std::string::npos)
                 << out;
             // The reason given must be why the folder could not be made, not merely that it is
             // absent.
             EXPECT_EQ(out.find("No such file or directory"), std::string::npos) << out;
         }},
        {"a full disk",
         [](const Folders& f) {
             std::ofstream(f.data / "UserDefault.xml") << kSettings;
             // With a file size limit of 0 any write that would grow a file fails. The signal sent
             // with that failure would end the program, so it is ignored first, and the program
             // inherits this.
             return std::string("trap '' XFSZ; ulimit -f 0; ");
         },
         0, settingsKept},
        {"no home folder and no data folder named",
         [](const Folders& f) {
             // The run starts in an empty folder, so anything stored relative to the working
             // folder would show up there.
             return "cd " + quoted(f.cwd) + " && env -u HOME XDG_DATA_HOME=" + quoted(f.home) + " ";
         },
         0,
         [](const Folders& f, const std::string&) {
             EXPECT_TRUE(fs::is_empty(f.cwd));
             EXPECT_TRUE(fs::exists(f.home / "Bubbly Wheels" / ".lock"));
         }},
        {"a relative XDG_DATA_HOME",
         [](const Folders& f) {
             // A relative value is passed over, and the folder under HOME is used instead.
             return "cd " + quoted(f.cwd) + " && env HOME=" + quoted(f.home) +
                    " XDG_DATA_HOME=relative ";
         },
         0,
         [](const Folders& f, const std::string&) {
             EXPECT_TRUE(fs::is_empty(f.cwd));
             EXPECT_TRUE(fs::exists(f.home / ".local" / "share" / "Bubbly Wheels" / ".lock"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Folders f;
        // The process number keeps test programs running side by side out of each other's folders;
        // the removal clears what a broken run with the same number left.
        f.root = fs::temp_directory_path() / ("bw-data-folder-" + std::to_string(::getpid()));
        fs::remove_all(f.root);
        f.data = f.root / "data", f.album = f.root / "album", f.outside = f.root / "outside";
        f.home = f.root / "home", f.cwd = f.root / "cwd";
        for (const auto& p : {f.data, f.album, f.outside, f.home, f.cwd})
            fs::create_directories(p);
        std::ofstream(f.outside / "letter.txt") << "a family's letter";
        // Runs after every folder exists, so a case may remove or replace what it needs to.
        const std::string prefix = c.prepare(f);
        // Skips this case alone; GTEST_SKIP would end the whole test and the cases after it.
        if (prefix == "unavailable") {
            std::printf("skipped (no read-only mount to be had): %s\n", c.name);
            fs::remove_all(f.root);
            continue;
        }
        // The last two cases test how the program finds a folder by itself, which the options
        // would override.
        const bool ownFolders = std::string(c.name).find("home") == std::string::npos &&
                                std::string(c.name).find("XDG") == std::string::npos;
        const std::string folders =
            ownFolders ? " --data-dir " + quoted(f.data) + " --album-dir " + quoted(f.album) : "";
        // A case that hangs ends here, and fails by its status.
        const auto r = bwtest::runCommand(prefix + "timeout -k 5 60 " + quoted(program) +
                                          " --headless --quit-after 2" + folders + " 2>&1");
        // A run stopped by timeout gives 124, or 137 if it had to be killed, and no case expects
        // either.
        EXPECT_EQ(r.status, c.status) << r.out;
        EXPECT_EQ(slurp(f.outside / "letter.txt"), "a family's letter");
        // The letter must still be the only entry, which catches new files that comparing its text
        // would miss.
        EXPECT_EQ(std::distance(fs::directory_iterator(f.outside), fs::directory_iterator()), 1);
        c.check(f, r.out);
        // Without the write bits a user other than root could not remove what is inside.
        for (const auto& p : {f.root, f.data})
            if (fs::exists(p))
                fs::permissions(p, fs::perms::owner_all, fs::perm_options::add);
        fs::remove_all(f.root);
    }
}

TEST(DataFolder, AnEmptyFolderNameIsRefusedNotTakenForTheWorkingFolder) {
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    for (const char* option : {"--data-dir", "--album-dir", "--assets"}) {
        // The quotes pass a real but empty argument, as an unset variable in a script might.
        const auto r = bwtest::runCommand(quoted(program) + " --headless --quit-after 1 " + option +
                                          " '' 2>&1");
        // Status 2 marks a refused command line, apart from the 1 of a folder that cannot be used.
        EXPECT_EQ(r.status, 2) << option;
        EXPECT_NE(r.out.find(std::string(option) + " needs a name"), std::string::npos) << r.out;
    }
}

} // namespace
