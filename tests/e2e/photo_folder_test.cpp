// Where the desktop keeps photos: the pictures folder from the environment,
// a name of its own for every photo (never an earlier one's, not even through
// a link left there), and a folder that cannot be written told, not saved.
#include "host/desktop/photo_folder.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "app/photo_layout.h"
#include "host/desktop/desktop_host.h"
#include "tests/e2e/run_mandap.h"
#include "tests/support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

// Sets (or, with nullopt, removes) a variable for one test.
class ScopedVariable {
  public:
    ScopedVariable(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            setenv(name, value->c_str(), 1);
        else
            unsetenv(name);
    }
    ~ScopedVariable() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(PhotoFolder, ComesFromThePicturesFolderElseHomesPictures) {
    struct Case {
        std::optional<std::string> pictures, home;
        std::string folder;
    };
    const Case cases[] = {
        {"/data/pics", "/home/asha", "/data/pics/Mandap"},
        {std::nullopt, "/home/asha", "/home/asha/Pictures/Mandap"},
        {"", "/home/asha", "/home/asha/Pictures/Mandap"},
        // A relative folder would land wherever the game was started.
        {"pics", "/home/asha", "/home/asha/Pictures/Mandap"},
        {std::nullopt, std::nullopt, ""},
        {std::nullopt, "relative/home", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pictures.value_or("(unset)") + " " + c.home.value_or("(unset)"));
        ScopedVariable pictures("XDG_PICTURES_DIR", c.pictures), home("HOME", c.home);
        EXPECT_EQ(desktop::photoFolder(), c.folder);
    }
}

TEST(PhotoFolder, EveryPhotoGetsANewNameAndTheFolderIsMade) {
    TempDir dir;
    const std::string folder = dir.file("Pictures/Mandap");
    PhotoSaved first = desktop::savePhotoIn(folder, "first");
    ASSERT_TRUE(first.saved) << first.reason;
    EXPECT_EQ(first.where, folder + "/mandap-photo-1.png");
    // A name already taken, by a photo or by a link to somewhere else, is
    // passed over: the link is not followed, its target not made.
    fs::create_symlink(dir.file("elsewhere.png"), folder + "/mandap-photo-2.png");
    PhotoSaved second = desktop::savePhotoIn(folder, "second");
    ASSERT_TRUE(second.saved) << second.reason;
    EXPECT_EQ(second.where, folder + "/mandap-photo-3.png");
    EXPECT_EQ(readFile(first.where), "first");
    EXPECT_EQ(readFile(second.where), "second");
    EXPECT_FALSE(fs::exists(dir.file("elsewhere.png")));
}

TEST(PhotoFolder, AFolderThatCannotBeWrittenIsToldAndNothingIsSaved) {
    // Tests run as root, whom a read-only folder does not stop; a folder
    // under a plain file cannot be made by anyone.
    TempDir dir;
    std::ofstream(dir.file("plain")) << "not a folder";
    struct Case {
        std::string folder, reason;
    };
    const Case cases[] = {
        {dir.file("plain/Mandap"), "Not a directory"},
        {dir.file("plain"), "Not a directory"},
        {"", "no pictures folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        PhotoSaved result = desktop::savePhotoIn(c.folder, "png");
        EXPECT_FALSE(result.saved);
        EXPECT_EQ(result.where, "");
        EXPECT_NE(result.reason.find(c.reason), std::string::npos) << result.reason;
    }
    EXPECT_EQ(readFile(dir.file("plain")), "not a folder");
}

TEST(PhotoFolder, APhotoCutShortIsRemovedAndNotSaved) {
    TempDir dir;
    const std::string folder = dir.file("Mandap");
    fs::create_directories(folder);
    // A file size limit stops the write half way, as a full disk would.
    struct rlimit old {};
    getrlimit(RLIMIT_FSIZE, &old);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit small = old;
    small.rlim_cur = 1000;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    PhotoSaved result = desktop::savePhotoIn(folder, std::string(5000, 'x'));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.saved);
    EXPECT_EQ(result.reason, "File too large");
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST(PhotoFolder, TheDesktopHostSavesWhereTheEnvironmentSaysAndRecordsTheCall) {
    TempDir dir;
    ScopedVariable pictures("XDG_PICTURES_DIR", dir.file("Pictures"));
    desktop::DesktopHost host({});
    std::vector<std::string> calls;
    host.setCallObserver([&](const std::string& line) { calls.push_back(line); });
    host.install();
    PhotoSaved result = ::host().savePhoto("png bytes");
    host.uninstall();
    ASSERT_TRUE(result.saved) << result.reason;
    EXPECT_EQ(result.where, dir.file("Pictures") + "/Mandap/mandap-photo-1.png");
    EXPECT_EQ(readFile(result.where), "png bytes");
    EXPECT_EQ(calls, std::vector<std::string>{"savePhoto"});
}

// The real program: the camera tapped in both dress-ups saves two photos in
// the pictures folder, each the framed PNG; with a plain file where the
// pictures folder should be, the photo is told as not kept and the game
// plays on.
TEST(PhotoFolder, TheGameSavesPhotosOrSaysItCouldNot) {
    const std::string script =
        "open Dressup_View\nwait 1\ntap @camera_button.png\nwait 0.5\n"
        "open Dress_up_boy\nwait 1\ntap @camera_button.png\nwait 0.5\n"
        "expect scene Dress_up_boy\n";
    {
        TempDir dir;
        std::ofstream(dir.file("photo.txt")) << script;
        MandapRun run = runMandap({"--headless", "--trace", "--store", dir.file("s.db"), "--script",
                                   dir.file("photo.txt")},
                                  dir.path().string());
        ASSERT_EQ(run.code, 0) << run.transcript();
        const std::string folder = dir.file("Pictures") + "/Mandap/";
        EXPECT_NE(run.out.find(" photo " + folder + "mandap-photo-1.png\n"), std::string::npos)
            << run.out;
        EXPECT_NE(run.out.find(" photo " + folder + "mandap-photo-2.png\n"), std::string::npos);
        EXPECT_EQ(run.out.find("photo-failed"), std::string::npos);
        for (const char* name : {"mandap-photo-1.png", "mandap-photo-2.png"}) {
            int w = 0, h = 0;
            EXPECT_TRUE(pngSize(folder + name, w, h)) << name;
            EXPECT_EQ(w, photo_layout::kPhotoW);
            EXPECT_EQ(h, photo_layout::kPhotoH);
        }
    }
    {
        TempDir dir;
        std::ofstream(dir.file("photo.txt")) << script << "expect tree photo_not_saved.png\n";
        std::ofstream(dir.file("Pictures")) << "a plain file";
        MandapRun run = runMandap({"--headless", "--trace", "--store", dir.file("s.db"), "--script",
                                   dir.file("photo.txt")},
                                  dir.path().string());
        ASSERT_EQ(run.code, 0) << run.transcript();
        EXPECT_NE(run.out.find(" photo-failed Not a directory\n"), std::string::npos) << run.out;
        EXPECT_EQ(run.out.find(" photo /"), std::string::npos);
        EXPECT_EQ(readFile(dir.file("Pictures")), "a plain file");
    }
}

}  // namespace
