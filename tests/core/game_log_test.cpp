// The debugging aid that writes a node's geometry under a title.
#include "engine/node.h"
#include "game/core/game_log.h"
#include "tests/support/log_capture.h"

#include <gtest/gtest.h>

namespace {

TEST(GameLog, NodeGeometryWritesSizeAnchorAndPositionUnderItsTitle) {
    auto node = eng::Node::create();
    node->setContentSize({120, 40.5f});
    node->setAnchorPoint({0.5f, 0});
    node->setPosition(10, -3);
    // The capture has to exist before the call whose lines it collects.
    bwtest::LogCapture log;
    logNodeGeometry(*node, "button");
    ASSERT_GE(log.lines.size(), 4u);
    // The block is four lines long, so it is found by counting back from the end; lines logged
    // earlier do not shift it. Numbers are written with two decimals, hence 40.50.
    const size_t first = log.lines.size() - 4;
    EXPECT_NE(log.lines[first].find("------button------"), std::string::npos);
    EXPECT_NE(log.lines[first + 1].find("contentSize: 120.00, 40.50"), std::string::npos);
    EXPECT_NE(log.lines[first + 2].find("anchor point: 0.50, 0.00"), std::string::npos);
    EXPECT_NE(log.lines[first + 3].find("position: 10.00, -3.00"), std::string::npos);
}

} // namespace
