// Property lists: well-formed values, and malformed ones refused with one log line.
#include "engine/math.h"
#include "engine/plist.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using bwtest::LogCapture;
using namespace eng;

// Wraps a body in a valid header and root element, so that a case built with it can only fail
// because of its body.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">" + body +
           "</plist>";
}

TEST(Plist, ReadsNestedValues) {
    LogCapture log;
    // The sheet part has the same shape as a sprite sheet: frames by name, each with its rectangle
    // as a string. The spaces around -12 are deliberate and must be accepted.
    auto v = parsePlist(plist("<dict><key>frames</key><dict><key>a.png</key><dict>"
                              "<key>frame</key><string>{{1,2},{30,40}}</string>"
                              "<key>rotated</key><false/></dict></dict>"
                              "<key>n</key><integer> -12 </integer><key>r</key><real>2.5</real>"
                              "<key>list</key><array><true/><string>x</string></array></dict>"),
                        "sheet.plist");
    ASSERT_TRUE(v);
    EXPECT_TRUE(log.lines.empty());
    const PlistValue* frame = v->get("frames")->get("a.png");
    // Stops the test before the lines below follow this pointer.
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(parsePlistRect(frame->get("frame")->string()), (Rect{1, 2, 30, 40}));
    // Passing true and getting false shows that the answer was read from the file and not taken
    // from the argument.
    EXPECT_FALSE(frame->get("rotated")->boolean(true));
    EXPECT_EQ(v->get("n")->number(), -12);
    EXPECT_EQ(v->get("r")->number(), 2.5);
    ASSERT_NE(v->get("list")->array(), nullptr);
    EXPECT_EQ(v->get("list")->array()->size(), 2u);
    EXPECT_EQ(v->get("missing"), nullptr);
    // Asking an array for a key gives null, as a missing key does, so callers need only one check.
    EXPECT_EQ(v->get("list")->get("x"), nullptr); // not a dict
}

// A broken document, with a name that is used for the test's own name as well.
struct Malformed {
    const char* name;
    std::string xml;
};

// GoogleTest finds this by argument type when it prints a parameter, so it must stay in the
// namespace of Malformed. Without it the struct would be shown as raw bytes.
void PrintTo(const Malformed& c, std::ostream* os) {
    *os << c.name;
}

class MalformedPlist : public ::testing::TestWithParam<Malformed> {};

TEST_P(MalformedPlist, GivesNothingAndOneLineNamingTheSource) {
    LogCapture log;
    // The text comes from memory, and "broken.plist" is only the name to report, so no such file
    // has to exist.
    EXPECT_FALSE(parsePlist(GetParam().xml, "broken.plist"));
    // However much is wrong with the text, one line is allowed, so the parser has to report once
    // and give up. It must be an ASSERT because the next check reads lines[0].
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("broken.plist"), std::string::npos);
}

// Opens and closes the same number of arrays, so the result is balanced and only its depth can be
// at fault.
std::string deep(int levels) {
    std::string s;
    for (int i = 0; i < levels; ++i)
        s += "<array>";
    for (int i = 0; i < levels; ++i)
        s += "</array>";
    return s;
}

// Apart from the cases that have no plist element at all, each row breaks one rule inside a valid
// frame. The names become part of the test names, where GoogleTest allows no spaces or dashes.
INSTANTIATE_TEST_SUITE_P(
    Cases, MalformedPlist,
    ::testing::Values(Malformed{"Empty", ""}, Malformed{"NotXml", "hello"},
                      Malformed{"Unclosed", plist("<dict><key>a</key><string>b</string>")},
                      Malformed{"WrongRoot", "<dict><key>a</key><true/></dict>"},
                      Malformed{"EmptyPlist", plist("")},
                      Malformed{"TwoTopValues", plist("<dict/><dict/>")},
                      Malformed{"ValueWithoutKey", plist("<dict><string>b</string></dict>")},
                      Malformed{"KeyWithoutValue", plist("<dict><key>a</key></dict>")},
                      Malformed{"TwoKeys", plist("<dict><key>a</key><key>b</key><true/></dict>")},
                      Malformed{"BadInteger",
                                plist("<dict><key>a</key><integer>12x</integer></dict>")},
                      Malformed{"BadReal", plist("<array><real>one</real></array>")},
                      Malformed{"UnknownElement", plist("<array><banana/></array>")},
                      Malformed{"ElementInsideString", plist("<string>a<b/></string>")},
                      Malformed{"TooDeep", plist(deep(200))}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Plist, MissingFileIsLoggedByName) {
    // This test has no fixture, so it resets the Director itself. It does so before the capture
    // starts, and nothing logged by the reset can be counted.
    eng::Director::getInstance().reset();
    LogCapture log;
    EXPECT_FALSE(loadPlistFile("no/such/file.plist"));
    EXPECT_EQ(log.count("no/such/file.plist"), 1u);
}

TEST(Plist, PointsAndRects) {
    EXPECT_EQ(parsePlistPoint("{3,-4.5}"), (Vec2{3, -4.5f}));
    // Spaces are fine around braces and numbers alike.
    EXPECT_EQ(parsePlistPoint(" { 3 , 4 } "), (Vec2{3, 4}));
    EXPECT_EQ(parsePlistRect("{{0, 0}, {64,32}}"), (Rect{0, 0, 64, 32}));
    // These miss a number or have one too many, lack a brace, nest too deep or hold letters. None
    // may be read as a partial point.
    for (const char* bad : {"", "{}", "{3}", "{3,4,5}", "3,4", "{a,b}", "{3,4", "{{3,4}}"})
        EXPECT_FALSE(parsePlistPoint(bad)) << bad;
    // A rectangle needs exactly two pairs, with a comma between them and a brace around both; four
    // plain numbers are refused too.
    for (const char* bad : {"", "{{0,0}}", "{{0,0},{1}}", "{{0,0}{1,1}}", "{0,0,1,1}",
                            "{{0,0},{1,1}", "{{0,0},{1,1},{2,2}}"})
        EXPECT_FALSE(parsePlistRect(bad)) << bad;
}

} // namespace
