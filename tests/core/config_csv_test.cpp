/*
 * Feeds short CSV texts to ConfigCSV and checks the results, from splitting a single line up to
 * typed lookups by key. The lower tests call parseCSVLine and splitLines directly, while the
 * others build a table whose first row is a header and ask for rows by their first field. A
 * missing key or unusable value gives an empty result, whereas malformed quotes throw. The string
 * picked from a row depends on the device profile, which is global state, so a test that changes
 * it has to put it back.
 */
#include "game/core/config_csv.h"
#include "game/core/device_profile.h"
#include "game/core/error_trap.h"

#include <gtest/gtest.h>

namespace {

using Fields = std::vector<std::string>;

// The file name is only a label for the text, but the format error test looks for it in the
// message.
std::shared_ptr<ConfigCSV> parse(const std::string& text) {
    return ConfigCSV::createFromText(text, "test.csv");
}

// The destructor restores the desktop profile even when a check leaves the test early, so the
// device of one case can't leak into the next.
struct DeviceGuard {
    DeviceGuard(G::Flavour f, eng::Size frame) { G::profileDevice(f, frame); }
    ~DeviceGuard() { G::profileDevice(G::Flavour::Desktop, {960, 640}); }
};

TEST(ConfigCSVFields, SplitsQuotedAndPlainFields) {
    struct Case {
        std::string line;
        Fields fields;
    };
    // A quote is special only as the first character of a field, where a doubled quote stands for
    // one. An empty field between separators is kept, but a trailing separator adds none: "a,b,"
    // gives two fields.
    const Case cases[] = {
        {R"("a""b",c)", {"a\"b", "c"}}, {"a,b,", {"a", "b"}},
        {"a,,b", {"a", "", "b"}},       {R"(x,"1,2")", {"x", "1,2"}},
        {R"( "q",z)", {" \"q\"", "z"}}, // a blank before the quote makes a plain field
        {R"(a"b,c)", {"a\"b", "c"}},    {"", {}},
        {R"("",x)", {"", "x"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConfigCSV::parseCSVLine(c.line), c.fields) << c.line;
}

TEST(ConfigCSVFields, CustomSeparatorAndCallback) {
    Fields seen;
    auto fields = ConfigCSV::parseCSVLine("a;b", ";", [&](const Fields& f) { seen = f; });
    EXPECT_EQ(fields, (Fields{"a", "b"}));
    EXPECT_EQ(seen, fields);
}

TEST(ConfigCSVFields, MalformedQuotesAreErrors) {
    // The three lines fail for different reasons: a quote never closed, text after the closing
    // quote, and a doubled quote that is taken as a character and so leaves the field open.
    EXPECT_THROW(ConfigCSV::parseCSVLine(R"("abc)"), std::invalid_argument);
    EXPECT_THROW(ConfigCSV::parseCSVLine(R"("ab"c,d)"), std::invalid_argument);
    EXPECT_THROW(ConfigCSV::parseCSVLine(R"("a""b)"), std::invalid_argument);
}

// Two line break characters in a row are taken as one break, even two line feeds. Three therefore
// make two breaks with an empty line between, and four make two pairs with the same result.
TEST(ConfigCSVLines, LineFeedPairsCountAsOne) {
    EXPECT_EQ(ConfigCSV::splitLines("a\r\nb\r\n"), (Fields{"a", "b", ""}));
    EXPECT_EQ(ConfigCSV::splitLines("a\n\nb"), (Fields{"a", "b"}));
    EXPECT_EQ(ConfigCSV::splitLines("a\n\n\nb"), (Fields{"a", "", "b"}));
    EXPECT_EQ(ConfigCSV::splitLines("a\n\n\n\nb"), (Fields{"a", "", "b"}));
    EXPECT_EQ(ConfigCSV::splitLines("a\rb"), (Fields{"a", "b"}));
}

TEST(ConfigCSV, TrimsEveryFieldAndSkipsTheHeader) {
    // The quoted blanks around q are trimmed as well, so quoting does not protect outer spaces.
    auto csv = parse("key,value\n x , y \nq,\"  q  \"\nkey,real\n");
    EXPECT_EQ(csv->line("x"), (Fields{"x", "y"}));
    EXPECT_EQ(csv->string("q"), "q");
    // The header's key never matches; the later row with the same key does.
    EXPECT_EQ(csv->string("key"), "real");
    EXPECT_TRUE(csv->line("missing").empty());
    EXPECT_EQ(csv->string("missing"), std::nullopt);
}

TEST(ConfigCSV, CrLfAndLfFilesGiveTheSameRows) {
    auto lf = parse("h\na,1\nb,2\n");
    auto crlf = parse("h\r\na,1\r\nb,2\r\n");
    EXPECT_EQ(lf->_csvtable, crlf->_csvtable);
    EXPECT_EQ(crlf->string("b"), "2");
}

TEST(ConfigCSV, BlankLinesAreHalvedAndRowsAfterThemStillFound) {
    // The two line feeds count as one break, so the blank line vanishes and three rows remain.
    // With three line feeds one blank row survives at index 2.
    auto one = parse("h\na,1\n\nb,2");
    EXPECT_EQ(one->_csvtable.size(), 3u);
    auto two = parse("h\na,1\n\n\nb,2");
    ASSERT_EQ(two->_csvtable.size(), 4u);
    EXPECT_TRUE(two->_csvtable[2].empty());
    // A blank row also takes a place in the key list, with an empty key, so that keys and rows
    // keep the same index.
    EXPECT_EQ(two->_csvkeys[2], "");
    EXPECT_EQ(two->string("b"), "2");
}

TEST(ConfigCSV, ValuePerDeviceClass) {
    // The values after a key belong to the small phone, the longer phone and the tablet. At 1136
    // by 640 the middle one is empty, so the first, "a", is used; a row with a single value serves
    // every device.
    const std::string text = "h\nbanner ad,X\nk,a,,c\n";
    struct Case {
        G::Flavour flavour;
        eng::Size frame;
        std::string k;
    };
    const Case cases[] = {
        {G::Flavour::Desktop, {960, 640}, "a"},   {G::Flavour::Desktop, {1136, 640}, "a"},
        {G::Flavour::Desktop, {2048, 1536}, "c"}, {G::Flavour::Android, {2048, 1536}, "c"},
        {G::Flavour::Android, {1136, 640}, "a"},
    };
    for (const auto& c : cases) {
        // The device has to be set before the text is parsed and stay set during the lookups.
        DeviceGuard device(c.flavour, c.frame);
        auto csv = parse(text);
        EXPECT_EQ(csv->string("banner ad"), "X");
        EXPECT_EQ(csv->string("k"), c.k) << c.frame.width;
    }
}

TEST(ConfigCSV, NumbersPointsAndSizes) {
    // A field with a comma becomes a list and a lone number a plain double. Parts that are no
    // numbers are dropped from a list, so "1,x,3" gives 1 and 3, while a lone word gives no value
    // and an empty field an empty list.
    auto csv = parse("h\npos,\"100,200\"\nseven,7\nmixed,\"1,x,3\"\nword,abc\nempty,\"\"\n");
    auto pos = csv->number("pos");
    ASSERT_TRUE(pos);
    EXPECT_EQ(std::get<std::vector<double>>(*pos), (std::vector<double>{100, 200}));
    EXPECT_EQ(csv->point("pos"), (eng::Vec2{100, 200}));
    EXPECT_EQ(csv->size("pos"), (eng::Size{100, 200}));
    EXPECT_EQ(std::get<double>(*csv->number("seven")), 7);
    EXPECT_EQ(csv->point("seven"), std::nullopt);
    EXPECT_EQ(std::get<std::vector<double>>(*csv->number("mixed")), (std::vector<double>{1, 3}));
    EXPECT_EQ(csv->number("word"), std::nullopt);
    EXPECT_TRUE(std::get<std::vector<double>>(*csv->number("empty")).empty());
}

TEST(ConfigCSV, KeyContainsLookupsAndCoordinates) {
    // The coordinate is the fifth field, behind the key and the three device values, so the empty
    // places must stay in the row. Icon 2 lacks it and still gets an entry, with no point.
    auto csv = parse("h\nicon 1,a,,,\"1,2\"\nicon 2,b\nother,c\n");
    EXPECT_EQ(csv->stringKeyContains("icon"), (std::vector<std::optional<std::string>>{"a", "b"}));
    EXPECT_TRUE(csv->stringKeyContains("nothing").empty());
    auto [text, point] = csv->stringCoord("icon 1");
    EXPECT_EQ(text, "a");
    EXPECT_EQ(point, (eng::Vec2{1, 2}));
    auto coords = csv->stringCoordKeyContains("icon");
    ASSERT_EQ(coords.size(), 2u);
    EXPECT_EQ(coords[1].second, std::nullopt);
}

TEST(ConfigCSV, KeyContainsNumbersAndSizes) {
    auto csv = parse("h\nbox a,\"10,20\"\nbox b,7\nbox c,word\nother,1\n");
    const auto numbers = csv->numberKeyContains("box");
    ASSERT_EQ(numbers.size(), 3u);
    EXPECT_EQ(std::get<std::vector<double>>(*numbers[0]), (std::vector<double>{10, 20}));
    EXPECT_EQ(std::get<double>(*numbers[1]), 7);
    // A matching row without a number keeps its place as an empty entry, so results stay in step
    // with the matching rows.
    EXPECT_EQ(numbers[2], std::nullopt);
    const auto sizes = csv->sizeKeyContains("box");
    ASSERT_EQ(sizes.size(), 3u);
    EXPECT_EQ(sizes[0], (eng::Size{10, 20}));
    EXPECT_EQ(sizes[2], std::nullopt);
}

TEST(ConfigCSV, FormatErrorNamesTheFileAndTheLine) {
    try {
        parse("h\nok,1\nbad,\"x\"y\n");
        FAIL() << "expected a format error";
    } catch (const G::GameError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("test.csv"), std::string::npos) << what;
        EXPECT_NE(what.find("line 3"), std::string::npos) << what;
        EXPECT_NE(what.find("bad,\"x\"y"), std::string::npos) << what;
    }
}

} // namespace
