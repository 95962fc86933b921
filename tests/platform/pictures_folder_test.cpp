/*
 * Hands the reader of the desktop's user-dirs text a set of file contents and a home folder, and
 * compares the pictures folder it returns, where an empty string means none.
 */
#include "platform/pictures_folder.h"

#include <gtest/gtest.h>

namespace {

TEST(PicturesFolder, ReadFromTheUserDirsAsTheDesktopWritesThem) {
    const struct {
        const char* text;
        const char* expected;
    } cases[] = {
        {"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n",
         "/home/ann/Bilder"},
        {"# written by xdg-user-dirs-update\n  XDG_PICTURES_DIR=\"/data/photos\"\n",
         "/data/photos"},
        {"XDG_PICTURES_DIR=\"$HOME\"\n", ""},          // the home folder itself: none
        {"XDG_PICTURES_DIR=\"relative/pics\"\n", ""},  // neither absolute nor under $HOME
        {"XDG_PICTURES_DIR=\"$HOMEWORK/pics\"\n", ""}, // another variable
        {"XDG_PICTURES_DIR=\"$HOME/unclosed\n", ""},
        {"XDG_MUSIC_DIR=\"$HOME/Music\"\n", ""},
        {"", ""},
    };
    // "$HOME" stands for the second argument, so "$HOME/Bilder" becomes "/home/ann/Bilder", while
    // the absolute "/data/photos" is returned as it is.
    for (const auto& c : cases)
        EXPECT_EQ(platform::picturesDirFromUserDirs(c.text, "/home/ann"), c.expected) << c.text;
}

} // namespace
