// The program's headless demo, as the play command runs it on a machine without a display:
// a folder of the visit's key frames and a contact sheet, and the folder printed.
#include "engine/image.h"
#include "tests/support/program_run.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

TEST(DemoProgram, LeavesAFolderOfFramesShowingAWholeVisit) {
    const fs::path program = fs::path(BW_ASSET_ROOT) / "bubblywheels";
    if (!fs::exists(program))
        GTEST_SKIP() << "the program is not built";
    const fs::path dir = fs::temp_directory_path() / ("bw-demo-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    // A home of its own shows that the demo leaves the user's folders alone.
    const fs::path home = dir / "home";
    fs::create_directories(home);
    const auto [out, status] =
        bwtest::runCommand("env -u XDG_PICTURES_DIR -u XDG_DATA_HOME -u XDG_CONFIG_HOME HOME='" +
                           home.string() + "' '" + program.string() + "' --headless --demo '" +
                           dir.string() + "' --seed 3 2>/dev/null");
    EXPECT_EQ(status, 0);
    EXPECT_NE(out.find("Demo frames: " + dir.string()), std::string::npos) << out;
    for (const char* frame : {"01-title.png", "02-cars.png", "03-dirty-car.png",
                              "04-half-clean.png", "05-twelve-marks.png", "06-dressed-car.png",
                              "07-saved-picture.png", "08-home.png", "09-saved-picture-file.png"}) {
        const auto image = eng::Image::load((dir / frame).string());
        ASSERT_TRUE(image.has_value()) << frame;
        EXPECT_EQ(image->width, 1136) << frame;
    }
    // The saved picture's album copy stays in the demo's data folder.
    EXPECT_TRUE(fs::exists(dir / "data" / "album" / "Bubbly Wheels 1.jpg"));
    EXPECT_TRUE(fs::is_empty(home));
    const auto sheet = eng::Image::load((dir / "contact-sheet.png").string());
    ASSERT_TRUE(sheet.has_value());
    EXPECT_GT(sheet->width, 3 * 480);
    fs::remove_all(dir);
}

} // namespace
