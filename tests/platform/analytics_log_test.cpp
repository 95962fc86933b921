/*
 * Runs AnalyticsLog on real files in the temporary directory: each test starts a log with a key,
 * lets it be destroyed and reads the result back. Events count only after start(), a fingerprint
 * stands in the file for the key, and a link at the log's path gives way to a regular file.
 */
#include "platform/analytics_log.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

TEST(AnalyticsLog, WritesJsonLinesWithoutTheKey) {
    const auto path = std::filesystem::temp_directory_path() /
                      ("bw-analytics-" + std::to_string(::getpid()) + ".jsonl");
    std::filesystem::remove(path);
    {
        // The block destroys the log before the file is read.
        platform::AnalyticsLog log(path.string());
        log.logEvent("before start"); // not started: dropped
        log.start("secret-key-123");
        log.start("secret-key-123"); // once
        log.logEvent("scene", {{"id", "3"}});
    }
    std::ifstream in(path);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(in, line);) {
        EXPECT_EQ(line.find("secret-key-123"), std::string::npos);
        lines.push_back(nlohmann::json::parse(line));
    }
    // Four calls leave two lines: the early event is dropped and the second start() writes
    // nothing.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["event"], "start");
    EXPECT_EQ(lines[0]["key"], platform::AnalyticsLog::keyFingerprint("secret-key-123"));
    EXPECT_NE(platform::AnalyticsLog::keyFingerprint("a"),
              platform::AnalyticsLog::keyFingerprint("b"));
    EXPECT_EQ(lines[1]["event"], "scene");
    EXPECT_EQ(lines[1]["params"]["id"], "3");
    std::filesystem::remove(path);
}

TEST(AnalyticsLog, ALinkInPlaceOfTheLogIsReplacedNotAppendedTo) {
    namespace fs = std::filesystem;
    const fs::path dir =
        fs::temp_directory_path() / ("bw-analytics-link-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    std::ofstream(dir / "letter.txt") << "a family's letter";
    fs::create_symlink(dir / "letter.txt", dir / "analytics.jsonl");
    {
        platform::AnalyticsLog log((dir / "analytics.jsonl").string());
        log.start("key");
    }
    std::ifstream in(dir / "letter.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a family's letter");
    // symlink_status() does not follow links, so a link still in place would fail here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(dir / "analytics.jsonl")));
    fs::remove_all(dir);
}

} // namespace
