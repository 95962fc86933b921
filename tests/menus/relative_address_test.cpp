/*
 * Checks resolveAddress() on a table of references against one base address, then on two odd
 * bases: one without a path and one that is no address at all.
 */
#include "game/menus/relative_address.h"

#include <gtest/gtest.h>

namespace {

TEST(RelativeAddress, ResolvesAsABrowserDoes) {
    // The base has a port, a folder, a file name and a query, so each case shows which parts
    // survive: "?page=2" keeps the file and swaps the query, "icons/a.png" keeps only /demo/, and
    // "/icons/a.png" keeps just the host and port.
    const std::string base = "http://127.0.0.1:40123/demo/catalogue.json?demo=1&format=json";
    const struct {
        const char* reference;
        const char* expected;
    } cases[] = {
        {"icons/a.png", "http://127.0.0.1:40123/demo/icons/a.png"},
        {"./icons/a.png", "http://127.0.0.1:40123/demo/icons/a.png"},
        {"../click/a?x=1", "http://127.0.0.1:40123/click/a?x=1"},
        {"../../../a.png", "http://127.0.0.1:40123/a.png"}, // never above the root
        {"/icons/a.png", "http://127.0.0.1:40123/icons/a.png"},
        {"//other.test/a.png", "http://other.test/a.png"},
        {"?page=2", "http://127.0.0.1:40123/demo/catalogue.json?page=2"},
        {"#top", "http://127.0.0.1:40123/demo/catalogue.json?demo=1&format=json#top"},
        {"https://example.com/apps/x", "https://example.com/apps/x"},
        {"itms-apps://itunes.apple.com/app/id1", "itms-apps://itunes.apple.com/app/id1"},
        {"", "http://127.0.0.1:40123/demo/catalogue.json?demo=1&format=json"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(resolveAddress(base, c.reference), c.expected) << c.reference;
    // A base without a path resolves against its root; one without a host leaves references be.
    EXPECT_EQ(resolveAddress("http://h.test?q", "a.png"), "http://h.test/a.png");
    EXPECT_EQ(resolveAddress("not an address", "a.png"), "a.png");
}

} // namespace
