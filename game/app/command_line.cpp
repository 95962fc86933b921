/*
 * Turns the words of a command line into a filled CommandLine and writes the usage text, both from
 * one table of options. parseCommandLine looks a word up in the table and hands the values after
 * it to that row's function, which checks and stores them; once the words are used up it derives
 * the settings that depend on several options. The first bad word ends parsing with an error text,
 * and what earlier options stored stays in the output. settleFolders is a separate step for after
 * a successful parse.
 */
#include "game/app/command_line.h"

#include "platform/home_folder.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string_view>

namespace G {

namespace {

// One row of the option table. `count` must cover every index that `apply` reads from its values:
// the parser hands over exactly that many strings, so a switch with count 0 must not touch them.
struct Option {
    const char* name;
    const char* arguments; // shown in the usage text; empty for a switch
    const char* help;
    int count; // number of values after the name
    // Applies the values; returns an error text, empty when they were good.
    std::function<std::string(CommandLine&, const std::vector<std::string>&)> apply;
};

// Game time a run may ask for: a day is far more than any visit.
constexpr double kLongestGameTime = 24 * 60 * 60;

// A number in [least, most]: NaN, infinities and numbers out of range are refused, so no
// value can make a run spin for ever or open a window of no size.
bool parseNumber(const std::string& s, double least, double most, double& out) {
    // strtod stops at the first character it cannot use, so "12s" leaves `end` before the end of
    // the text and is refused. Empty text needs its own test, since there start and end are the
    // same place. `out` is written even for a refused number, so callers pass a local and copy it
    // on success.
    char* end = nullptr;
    out = std::strtod(s.c_str(), &end);
    return !s.empty() && end == s.c_str() + s.size() && std::isfinite(out) && out >= least &&
           out <= most;
}

// For example, window scale "9" gives: bad window scale '9' (expected 0.1 to 8).
std::string badNumber(const char* what, const std::string& value, const char* range) {
    return "bad " + std::string(what) + " '" + value + "' (expected " + range + ")";
}

// A folder or file named on the command line: "" would silently mean the working folder.
std::string needsName(const char* option, const std::string& value, std::string& into) {
    if (value.empty())
        return std::string(option) + " needs a name, not \"\"";
    // Reached only with a real name, so a refused option leaves the earlier value in place.
    into = value;
    return {};
}

// Reads "640x1136" as width 640 and height 1136. `out` is written only after both numbers have
// passed, so a bad frame leaves the one set before.
bool parseFrame(const std::string& s, eng::Size& out) {
    const auto x = s.find_first_of("xX");
    if (x == std::string::npos)
        return false;
    char* end = nullptr;
    const long w = std::strtol(s.c_str(), &end, 10);
    // The width must run right up to the x: "640 x480" stops at the space and is refused. "x480"
    // gets past this test with a width of 0 and falls at the range test below.
    if (end != s.c_str() + x)
        return false;
    const std::string rest = s.substr(x + 1);
    const long h = std::strtol(rest.c_str(), &end, 10);
    // "640x" leaves nothing to read, which strtol would report as 0 ending at the end of the text;
    // the empty test names that case. "640x480x2" stops at the second x and is refused.
    if (rest.empty() || end != rest.c_str() + rest.size())
        return false;
    // This also catches numbers too long for a long, which strtol clamps to its largest or
    // smallest value.
    if (w < 16 || h < 16 || w > 16384 || h > 16384)
        return false;
    out = {float(w), float(h)};
    return true;
}

// Reads exactly four numbers in the order left, top, right, bottom, as in "44,0,44,21". They go
// into a local array first, so `out` changes only when all four are good.
bool parseSafeArea(const std::string& text, SafeArea& out) {
    float v[4];
    const char* at = text.c_str();
    for (int i = 0; i < 4; ++i) {
        char* end = nullptr;
        v[i] = std::strtof(at, &end);
        // The range is tested as "not inside" because each comparison with NaN is false, so "nan"
        // is refused too. The first three numbers must end at a comma and the fourth at the end of
        // the text: "1,2,3" and "1,2,3,4,5" both fail here.
        if (end == at || !(v[i] >= 0 && v[i] <= 500) || *end != (i < 3 ? ',' : '\0'))
            return false;
        // Steps over the comma. After the fourth number this points past the terminator, but the
        // loop ends before it is read.
        at = end + 1;
    }
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

// Built once, on the first call, and kept for the rest of the run, so pointers to its rows stay
// good. Row order is also the order within each part of the usage text. A new option whose name is
// not added to headings() is listed among the player's options.
const std::vector<Option>& options() {
    static const std::vector<Option> table = {
        {"--platform", "desktop|ios|android", "platform flavour (desktop player by default)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             if (v[0] == "desktop")
                 c.settings.flavour = Flavour::Desktop;
             else if (v[0] == "ios")
                 c.settings.flavour = Flavour::IOS;
             else if (v[0] == "android")
                 c.settings.flavour = Flavour::Android;
             else
                 return "unknown platform '" + v[0] + "'";
             return {};
         }},
        {"--device", "iphone4|iphone5|ipad", "device frame: 960x640, 1136x640 or 2048x1536", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             // This writes the same field as --frame, and options are applied from left to right,
             // so the later one wins: "--device ipad --frame 960x640" gives 960x640.
             if (v[0] == "iphone4")
                 c.settings.frame = {960, 640};
             else if (v[0] == "iphone5")
                 c.settings.frame = {1136, 640};
             else if (v[0] == "ipad")
                 c.settings.frame = {2048, 1536};
             else
                 return "unknown device '" + v[0] + "'";
             return {};
         }},
        {"--frame", "WxH",
         "any device frame in pixels; a portrait one (640x1136) shows the landscape game fitted "
         "in the upright window",
         1,
         [](CommandLine& c, const auto& v) -> std::string {
             // A portrait frame is stored as given; parseCommandLine turns it only after the last
             // option has been read.
             if (!parseFrame(v[0], c.settings.frame))
                 return "bad frame '" + v[0] + "' (expected WxH, 16 to 16384 pixels each)";
             return {};
         }},
        {"--ppi", "N",
         "the screen's pixels per inch (default: the simulated device's; 96 on the desktop)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             char* end = nullptr;
             const float ppi = std::strtof(v[0].c_str(), &end);
             // Written as "not inside the range" so that NaN is refused along with numbers that
             // are too small or too large.
             if (end == v[0].c_str() || *end != '\0' || !(ppi >= 20 && ppi <= 2000))
                 return "bad pixels per inch '" + v[0] + "' (expected 20 to 2000)";
             c.settings.ppi = ppi;
             return {};
         }},
        {"--safe-area", "L,T,R,B",
         "insets of the screen a notch or a home indicator takes, in points (landscape)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             if (!parseSafeArea(v[0], c.settings.safeArea))
                 return "bad safe area '" + v[0] + "' (expected four points L,T,R,B, 0 to 500)";
             return {};
         }},
        {"--data-dir", "DIR", "writable folder (default: the user's data folder)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             return needsName("--data-dir", v[0], c.settings.dataDir);
         }},
        {"--assets", "DIR", "asset root holding assets/iPhone (default: the program's folder)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             return needsName("--assets", v[0], c.settings.assetRoot);
         }},
        {"--album-dir", "DIR", "folder for saved pictures (default: the user's Pictures folder)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             return needsName("--album-dir", v[0], c.settings.albumDir);
         }},
        {"--more-games-url", "URL", "address of the more-games catalogue (with a query)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             c.settings.moreGamesURL = v[0];
             return {};
         }},
        {"--adverts-fail", "", "the simulated adverts never show (ios and android)", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.settings.advertsFail = true;
             return {};
         }},
        {"--placeholder-banner", "", "desktop: draw the red stand-in for a banner advert", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.settings.placeholderBanner = true;
             return {};
         }},
        {"--parent-gate", "on|off",
         "ask a grown-up before leaving the game (default: on for the desktop only)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             // Both words are tested by name, because the comparison below would otherwise read a
             // slip such as "onn" as off.
             if (v[0] != "on" && v[0] != "off")
                 return "--parent-gate takes on or off, not '" + v[0] + "'";
             c.settings.parentGate = v[0] == "on";
             return {};
         }},
        {"--mute", "", "start without sound (the game's sound switch is remembered)", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.settings.mute = true;
             return {};
         }},
        {"--quit-without-asking", "",
         "the close button, Alt+F4 and Escape quit at once, without the question", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.askBeforeQuit = false;
             return {};
         }},
        {"--headless", "", "no window: software rendering offscreen, silent audio", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.run.headless = true;
             return {};
         }},
        {"--full-redraw", "", "compose every frame whole, not only where it changed", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.run.fullRedraw = true;
             return {};
         }},
        {"--window-scale", "S", "window size as a share of the frame (default: fit the screen)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             double s = 0;
             if (!parseNumber(v[0], 0.1, 8, s))
                 return badNumber("window scale", v[0], "0.1 to 8");
             c.run.windowScale = float(s);
             return {};
         }},
        {"--fullscreen", "", "fill the screen", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.run.fullscreen = true;
             return {};
         }},
        {"--screenshot-at", "SECONDS FILE", "save the frame as PNG at that game time, then quit", 2,
         [](CommandLine& c, const auto& v) -> std::string {
             double t = 0;
             if (!parseNumber(v[0], 0, kLongestGameTime, t))
                 return badNumber("screenshot time", v[0], "0 to 86400 seconds");
             // Both values are checked before either is stored, so a refused option never leaves a
             // time without a file.
             if (v[1].empty())
                 return "--screenshot-at needs a file name, not \"\"";
             c.run.screenshotAt = t;
             c.run.screenshotFile = v[1];
             return {};
         }},
        {"--seed", "N", "seed of the game's randomness (default 1)", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             char* end = nullptr;
             const unsigned long n = std::strtoul(v[0].c_str(), &end, 10);
             // strtoul takes "-1" without complaint and wraps it round to a huge number, hence the
             // test for a leading minus. The largest seed is 4294967295, what 32 bits hold.
             if (v[0].empty() || *end != '\0' || v[0][0] == '-' || n > 0xffffffffUL)
                 return "bad seed '" + v[0] + "'";
             c.settings.seed = uint32_t(n);
             return {};
         }},
        {"--quit-after", "SECONDS", "quit after that much game time", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             double t = 0;
             if (!parseNumber(v[0], 0, kLongestGameTime, t))
                 return badNumber("time", v[0], "0 to 86400 seconds");
             c.run.quitAt = t;
             return {};
         }},
        {"--visits", "N", "with --autoplay in a window: quit after N visits", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             char* end = nullptr;
             const long n = std::strtol(v[0].c_str(), &end, 10);
             // The upper bound also makes the cast to int below lossless, as an overlong number
             // comes back from strtol clamped to the largest long.
             if (v[0].empty() || *end != '\0' || n < 1 || n > 1000)
                 return "bad number of visits '" + v[0] + "'";
             c.autoplay.visits = int(n);
             return {};
         }},
        {"--present-log", "FILE", "in a window: write the wall-clock time of every frame shown", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             c.run.presentLog = v[0];
             return {};
         }},
        {"--engine-sample", "", "show the engine's sample scene instead of the game", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.engineSample = true;
             return {};
         }},
        {"--gallery", "", "show the widget gallery: tools, a shelf, buttons and the check list", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.gallery = true;
             return {};
         }},
        {"--autoplay", "", "the game plays itself: a scripted child's whole visit", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.autoplay.autoplay = true;
             return {};
         }},
        {"--demo", "DIR", "headless autoplay keeping its key frames and a contact sheet in DIR", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             // The data folder and time limit below are filled in only where none is set yet. A
             // --data-dir or --quit-after earlier on the line is kept, and a later one replaces
             // what is put here, so the player's own choice wins in either order. "--demo out"
             // alone saves under out/data.
             if (auto error = needsName("--demo", v[0], c.autoplay.demoDir); !error.empty())
                 return error;
             // The demo shows a first visit and leaves the player's own progress alone.
             if (c.settings.dataDir.empty())
                 c.settings.dataDir = v[0] + "/data";
             // It ends itself when the visit is over; this only bounds a visit that hangs.
             if (c.run.quitAt < 0)
                 c.run.quitAt = 1200;
             return {};
         }},
        {"--screens", "DIR",
         "every screen, popup and menu state: one PNG each and a contact sheet in DIR", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             // Fills gaps in the same way as --demo. With both on one line the first one decides:
             // "--demo a --screens b" keeps a/data and the limit of 1200 seconds.
             if (auto error = needsName("--screens", v[0], c.autoplay.screensDir); !error.empty())
                 return error;
             // The atlas starts from a first visit and leaves the player's own files alone.
             if (c.settings.dataDir.empty())
                 c.settings.dataDir = v[0] + "/data";
             if (c.run.quitAt < 0)
                 c.run.quitAt = 600;
             return {};
         }},
        {"--overview", "DIR",
         "one sheet of the title, the spa and the dress-up of every atlas folder in DIR", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             c.autoplay.overviewDir = v[0];
             return {};
         }},
        {"--record", "FILE", "write every touch with its game time to FILE", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             return needsName("--record", v[0], c.autoplay.recordFile);
         }},
        {"--replay", "FILE",
         "play the touches recorded in FILE back at their times; it prints where it ended", 1,
         [](CommandLine& c, const auto& v) -> std::string {
             if (auto error = needsName("--replay", v[0], c.autoplay.replayFile); !error.empty())
                 return error;
             // Frame for frame as recorded, in a window too.
             c.run.steadyFrames = true;
             return {};
         }},
        {"--check-display", "", "exit 0 when a display can be reached, else 1", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.checkDisplay = true;
             return {};
         }},
        {"--verbose", "", "show the whole game log on the terminal, not only warnings", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.verbose = true;
             return {};
         }},
        {"--help", "", "this text (also -h)", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.help = true;
             return {};
         }},
        {"--version", "", "print the game's version", 0,
         [](CommandLine& c, const auto&) -> std::string {
             c.version = true;
             return {};
         }},
    };
    return table;
}

} // namespace

// `args` starts with the first option, not the program's name. When an error is returned `out` may
// be half filled, so it is only good for use after success.
ParseResult parseCommandLine(const std::vector<std::string>& args, CommandLine& out) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string name = args[i] == "-h" ? "--help" : args[i];
        const Option* option = nullptr;
        // Names must match whole: there are no shortened names and no "--seed=5" form, which ends
        // as an unknown option.
        for (const auto& o : options())
            if (name == o.name)
                option = &o;
        if (!option)
            return {false, "unknown option '" + args[i] + "'"};
        // The last value sits at i + count, which must be a valid index: "--screenshot-at 3" has i
        // 0, count 2 and size 2, so it is refused before the values are copied.
        if (option->count > 0 && i + size_t(option->count) >= args.size())
            return {false, std::string(option->name) + " needs " + option->arguments};
        // The words are taken as values whatever they look like: "--seed --mute" hands "--mute" to
        // the seed, which refuses it, while "--data-dir --mute" names a folder.
        const std::vector<std::string> values(args.begin() + long(i) + 1,
                                              args.begin() + long(i) + 1 + option->count);
        if (auto error = option->apply(out, values); !error.empty())
            return {false, error};
        // Skips the values, and the loop's own step skips the name. In "--screenshot-at 3 a.png
        // --mute" i goes from 0 to 2 and then to 3, where --mute stands.
        i += size_t(option->count);
    }
    // The game is landscape, as its art is: a portrait frame is a phone held upright, whose
    // window shows the landscape picture fitted and centred across it.
    if (out.settings.frame.height > out.settings.frame.width) {
        // The upright size must be copied before the next line turns the frame. "--frame 640x1136"
        // ends with a window of 640x1136, a game frame of 1136x640 and `upright` set.
        out.run.window = out.settings.frame;
        out.settings.frame = landscapeFrame(out.settings.frame);
        out.settings.upright = true;
    }
    // Copied after the turn, so the run and the settings agree on the landscape frame.
    out.run.frame = out.settings.frame;
    out.settings.opensAddresses = !out.run.headless;
    // A headless autoplay ends with its visit; this only bounds a visit that hangs.
    if (out.run.headless && out.autoplay.autoplay && out.run.quitAt < 0)
        out.run.quitAt = 1200;
    // A negative time means none was asked for, so "--quit-after 0" counts as an end. This comes
    // after the limit above, which lets a headless --autoplay through; --demo and --screens pass
    // because they set a limit of their own.
    if (out.run.headless && out.run.quitAt < 0 && out.run.screenshotAt < 0)
        return {false, "a headless run needs --autoplay, --demo, --quit-after or --screenshot-at"};
    return {};
}

// Swaps the sides only when the height is the larger: 640x1136 becomes 1136x640, while square and
// wide frames come back unchanged.
eng::Size landscapeFrame(eng::Size device) {
    return device.height > device.width ? eng::Size{device.height, device.width} : device;
}

namespace {

// The usage text's headings after the player's own options, and the options under each.
struct Heading {
    const char* title;
    // Views of string literals, which live as long as the program, so nothing is copied and
    // nothing can dangle.
    std::vector<std::string_view> options;
};

// A name here must be spelled as in options(). One that matches no row raises no error; the option
// it was meant for simply shows up in the player's list.
const std::vector<Heading>& headings() {
    static const std::vector<Heading> table = {
        {"simulating a phone or a tablet",
         {"--platform", "--device", "--frame", "--ppi", "--safe-area", "--adverts-fail",
          "--placeholder-banner"}},
        {"for developers",
         {"--assets", "--more-games-url", "--headless", "--full-redraw", "--screenshot-at",
          "--seed", "--quit-after", "--engine-sample", "--gallery", "--autoplay", "--demo",
          "--screens", "--overview", "--record", "--replay", "--check-display", "--verbose"}},
    };
    return table;
}

// Returns the address of an entry in the static table, so two results can be compared as pointers.
// Null means the option belongs to the player's own list.
const Heading* headingOf(std::string_view option) {
    for (const auto& h : headings())
        if (std::find(h.options.begin(), h.options.end(), option) != h.options.end())
            return &h;
    return nullptr;
}

// Writes the options that belong to `heading`, or those under no heading when it is null. The
// pointer must come from headings(), since it is compared by address and not by title.
void listOptions(std::ostringstream& s, const Heading* heading) {
    for (const auto& o : options()) {
        if (headingOf(o.name) != heading)
            continue;
        // A switch has empty arguments and gets no extra space after its name.
        std::string head = std::string("  ") + o.name + (*o.arguments ? " " : "") + o.arguments;
        // The help starts at column 36: "  --seed N" is 10 characters and gets 26 spaces. A head
        // of 36 characters or more is never cut; it gets two spaces, and its help starts further
        // right.
        if (head.size() < 36)
            head.resize(36, ' ');
        else
            head += "  ";
        s << head << o.help << "\n";
    }
}

} // namespace

// The player's options first (what a family needs), then the simulator's and the developer's.
std::string usageText(const std::string& program) {
    std::ostringstream s;
    s << "usage: " << program << " [options]\n\noptions:\n";
    listOptions(s, nullptr);
    // Each option is printed once in all, because headingOf gives it one heading or none.
    for (const auto& h : headings()) {
        s << "\n" << h.title << ":\n";
        listOptions(s, &h);
    }
    return s.str();
}

// Whether the run has a folder of its own must be settled before the default is filled in, or each
// run with a home folder would count as one. --screens needs no mention in the test, as it has
// already set a data folder.
void settleFolders(CommandLine& c) {
    // Runs that play by themselves, and runs given a data folder of their own, are tries and
    // tests: what they save stays in their data folder, never among the family's pictures.
    const bool ownFolder = !c.settings.dataDir.empty() || c.run.headless || c.autoplay.autoplay ||
                           !c.autoplay.demoDir.empty() || !c.autoplay.replayFile.empty();
    if (c.settings.dataDir.empty())
        c.settings.dataDir = defaultDataDir();
    // Comes after the data folder is known, as the album is placed inside it: "--data-dir /tmp/t"
    // saves pictures in /tmp/t/album. An --album-dir given by name is kept, and an ordinary run
    // leaves the field empty.
    if (c.settings.albumDir.empty() && ownFolder)
        c.settings.albumDir = c.settings.dataDir + "/album";
}

// An XDG_DATA_HOME of "/data" gives "/data/Bubbly Wheels". An unset, empty or relative one falls
// through to the home folder.
std::string defaultDataDir() {
    // A relative XDG_DATA_HOME is to be ignored, as the desktop's own programs do.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/')
        return std::string(xdg) + "/Bubbly Wheels";
    const std::string home = platform::homeFolder();
    // An empty result means no home folder was found; without this test the path would start at
    // the root of the disk.
    return home.empty() ? std::string() : home + "/.local/share/Bubbly Wheels";
}

} // namespace G
