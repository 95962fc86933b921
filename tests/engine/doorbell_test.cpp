// A second launch reaches the copy that holds the data folder, and only a copy that listens.
#include "engine/doorbell.h"
#include "tests/support/engine_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;
using DoorbellTest = bwtest::EngineFixture;

TEST_F(DoorbellTest, ARingIsHeardOnceByTheCopyListening) {
    const std::string folder = writablePath();
    EXPECT_FALSE(eng::Doorbell::ring(folder)) << "nobody listens yet";
    auto bell = eng::Doorbell::hang(folder);
    ASSERT_TRUE(bell);
    EXPECT_FALSE(bell->rung());
    EXPECT_TRUE(eng::Doorbell::ring(folder));
    EXPECT_TRUE(eng::Doorbell::ring(folder));
    EXPECT_TRUE(bell->rung());
    EXPECT_FALSE(bell->rung()) << "two rings before a look are one";
    bell.reset();
    EXPECT_FALSE(eng::Doorbell::ring(folder)) << "the copy that listened is gone";
    EXPECT_FALSE(fs::exists(folder + ".front"));
}

TEST_F(DoorbellTest, APipeOrFileLeftBehindAnswersNobody) {
    const std::string folder = writablePath();
    {
        std::ofstream(folder + ".front") << "not a pipe";
        EXPECT_FALSE(eng::Doorbell::ring(folder));
        std::ifstream in(folder + ".front");
        std::string kept;
        std::getline(in, kept);
        EXPECT_EQ(kept, "not a pipe");
    }
    // A copy starting on the folder makes its own pipe over whatever was left.
    auto bell = eng::Doorbell::hang(folder);
    ASSERT_TRUE(bell);
    EXPECT_TRUE(eng::Doorbell::ring(folder));
    EXPECT_TRUE(bell->rung());
}

} // namespace
