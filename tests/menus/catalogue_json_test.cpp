// The catalogue reader on the texts a careless or hostile service sends.
#include "game/menus/catalogue_json.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace {

// Feeds raw response bodies to catalogue_json::parse, which gives either a catalogue or nothing,
// with the reason in an optional string. This helper pastes a name between the quotes unescaped,
// so a test decides the exact bytes the parser meets, and the app "Next" behind it shows whether a
// bad name harms its neighbour. Other tests cover nesting, the length of the list and the reasons
// for refusal.
std::string catalogueNamed(const std::string& rawName) {
    return R"({"apps":[{"name":")" + rawName + R"("},{"name":"Next"}]})";
}

TEST(CatalogueJson, NamesWithEscapesAndOddBytesKeepTheirApps) {
    struct Case {
        const char* what;
        std::string raw;  // as it stands between the quotes in the body
        std::string name; // what the list shows
    };
    const Case cases[] = {
        {"a letter", R"(Caf\u00e9)", "Caf\xC3\xA9"},
        {"an emoji", R"(Car \ud83d\ude97)", "Car \xF0\x9F\x9A\x97"},
        {"an escaped quote", R"(Say \u0022hi\u0022)", "Say \"hi\""},
        {"an escaped backslash", R"(a\u005cb)", "a\\b"},
        {"a backslash before u", R"(a\\u00e9)", "a\\u00e9"},
        {"a lone high surrogate", R"(x\ud83dy)", "x\xEF\xBF\xBDy"},
        {"a lone low surrogate", R"(x\ude97)", "x\xEF\xBF\xBD"},
        {"two high surrogates", R"(\ud83d\ud83d\ude97)", "\xEF\xBF\xBD\xF0\x9F\x9A\x97"},
        {"a byte that is not UTF-8", "x\xFFy", "x\xEF\xBF\xBDy"},
        {"a cut-short sequence", "x\xC3", "x\xEF\xBF\xBD"},
        {"an overlong slash", "\xC0\xAF", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"an encoded surrogate", "\xED\xA0\x80", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
    };
    for (const auto& c : cases) {
        std::string why;
        const auto catalogue = catalogue_json::parse(catalogueNamed(c.raw), &why);
        ASSERT_TRUE(catalogue) << c.what << ": " << why;
        const auto& apps = (*catalogue)["apps"];
        ASSERT_EQ(apps.size(), 2u) << c.what;
        EXPECT_EQ(apps[0]["name"].get<std::string>(), c.name) << c.what;
        EXPECT_EQ(apps[1]["name"].get<std::string>(), "Next") << c.what;
        EXPECT_NO_THROW(catalogue_json::summary(*catalogue)) << c.what;
    }
}

TEST(CatalogueJson, DeepNestingIsRefusedBeforeAnythingWalksIt) {
    // The apps list is valid, so only the 200000 nested arrays can cause the refusal.
    const std::string deep =
        R"({"apps":[],"x":)" + std::string(200000, '[') + std::string(200000, ']') + "}";
    std::string why;
    EXPECT_FALSE(catalogue_json::parse(deep, &why));
    EXPECT_NE(why.find("nested deeper"), std::string::npos);
    // Brackets inside names are text, not nesting.
    EXPECT_TRUE(catalogue_json::parse(catalogueNamed(std::string(100, '['))));
    // The object, the array of b and the object in it make 3. The escaped quote does not end the
    // string, so the brackets after it do not count either.
    EXPECT_EQ(catalogue_json::nestingDepth(R"({"a":"[[\"[[","b":[{}]})"), 3);
}

TEST(CatalogueJson, TheListIsCappedAndHoldsOnlyApps) {
    bwtest::LogCapture log;
    // 7, "x" and the closing null are the three entries that are not apps. They are dropped before
    // the cap applies, so App 0, third in the body, comes first.
    std::string body = R"({"apps":[7,"x",)";
    for (int i = 0; i < 20000; ++i)
        body += R"({"name":"App )" + std::to_string(i) + R"("},)";
    body += "null]}";
    const auto catalogue = catalogue_json::parse(body);
    ASSERT_TRUE(catalogue);
    const auto& apps = (*catalogue)["apps"];
    ASSERT_EQ(apps.size(), catalogue_json::kMaxApps);
    EXPECT_EQ(apps[0]["name"], "App 0");
    EXPECT_EQ(log.count("3 entries of the app list are not apps"), 1u);
    EXPECT_EQ(log.count("lists 20000 apps, the first 64 are kept"), 1u);
    EXPECT_LE(catalogue_json::summary(*catalogue).size(), catalogue_json::kSummaryBytes + 40);
}

TEST(CatalogueJson, WhatCannotBeACatalogueSaysWhy) {
    // An empty body counts as broken JSON, while a well-formed array has a reason of its own.
    const std::pair<const char*, const char*> cases[] = {
        {"{not json", "not JSON"}, {"[1,2]", "not a JSON object"}, {"", "not JSON"}};
    for (const auto& [body, reason] : cases) {
        std::string why;
        EXPECT_FALSE(catalogue_json::parse(body, &why)) << body;
        EXPECT_EQ(why, reason) << body;
    }
}

} // namespace
