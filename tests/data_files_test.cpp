// The game's data files: found only in the game's own places, bounded before they are read, and
// every fault named for what it is.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/platform.h"
#include "ui/png_header.h"

namespace {

namespace fs = std::filesystem;
using Bytes = std::vector<std::uint8_t>;

// A fresh folder of its own for each test, removed afterwards.
struct TempFolder {
    // Lies under gtest's temporary folder, named by process id and test name, so tests running
    // side by side never share a folder; the constructor clears anything already there before
    // creating it.
    fs::path root;
    TempFolder() {
        root = fs::path(::testing::TempDir()) /
               ("brellon_data_" + std::to_string(getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root);
    }
    ~TempFolder() {
        std::error_code ec;
        // The error_code form of remove_all reports failure instead of throwing, so the destructor
        // cannot throw.
        fs::remove_all(root, ec);
    }
    // The temporary stream is closed at the end of this statement, so the file is complete on disk
    // before its path is returned.
    std::string write(const std::string& relative, const Bytes& bytes) const {
        const fs::path p = root / relative;
        fs::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        return p.string();
    }
};

// The signature and picture header of a PNG file of the given size; no pixels follow.
Bytes png_header(std::uint32_t w, std::uint32_t h) {
    Bytes b = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    // Width, then height, each appended most significant byte first: 640 becomes 0, 0, 2, 128.
    for (std::uint32_t v : {w, h}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            b.push_back(static_cast<std::uint8_t>(v >> shift));
    }
    const Bytes rest = {8, 2, 0, 0, 0, 0, 0, 0, 0};  // depth, colour type, methods, CRC
    b.insert(b.end(), rest.begin(), rest.end());
    return b;
}

// The same name lies both beside the program and in bin/../share/brellon, and the share copy must
// win. Paths compare element by element without resolving "..", so the lookup must return the
// install path literally as bin/../share/brellon.
TEST(DataFiles, LookedUpInTheInstallFolderThenBesideTheProgramNeverTheCurrentFolder) {
    TempFolder t;
    const std::string bin = (t.root / "bin").string();
    t.write("bin/pics/both.png", {1});
    t.write("share/brellon/pics/both.png", {2});
    t.write("bin/pics/beside.png", {3});
    t.write("work/pics/here.png", {4});
    EXPECT_EQ(fs::path(platform::find_data_file_in(bin, "pics/both.png")),
              t.root / "bin" / ".." / "share" / "brellon" / "pics" / "both.png");
    EXPECT_EQ(fs::path(platform::find_data_file_in(bin, "pics/beside.png")),
              t.root / "bin" / "pics" / "beside.png");
    // The current folder is anyone's: what lies there is never the game's.
    const fs::path was = fs::current_path();
    // Changes the whole process's current folder; the checks below are EXPECTs, which do not
    // return early, so the old folder is always restored.
    fs::current_path(t.root / "work");
    EXPECT_EQ(platform::find_data_file_in(bin, "pics/here.png"), "");
    // The lookup without a named bin folder must not fall back on the current folder either.
    EXPECT_EQ(platform::find_data_file("pics/here.png"), "");
    fs::current_path(was);
}

TEST(DataFiles, ReadingNamesWhatIsWrong) {
    TempFolder t;
    const std::string small = t.write("small.bin", Bytes(100, 7));
    fs::create_directories(t.root / "folder.png");
    struct Case {
        const char* name;
        std::string path;
        std::uintmax_t bound;
        const char* error;
    };
    // An empty path reads as a missing file. The bound is inclusive: 100 bytes under a bound of
    // 100 are read, under 99 refused. The message gives the bound in megabytes, so a 99-byte bound
    // reads as 0 MB.
    const Case cases[] = {
        {"not there", (t.root / "none.png").string(), 1000, "not found beside the program"},
        {"no path at all", "", 1000, "not found beside the program"},
        {"a folder", (t.root / "folder.png").string(), 1000, "is a folder, not a file"},
        {"over the bound", small, 99, "is larger than 0 MB, more than any file of its kind"},
        {"at the bound", small, 100, ""},
    };
    for (const Case& c : cases) {
        const platform::DataBytes r = platform::read_data_file(c.path, c.bound);
        EXPECT_EQ(r.error, c.error) << c.name;
        EXPECT_EQ(r.ok, r.error.empty()) << c.name;
        // Bytes are returned only on success, and then all 100 of them.
        EXPECT_EQ(r.bytes.size(), r.ok ? 100u : 0u) << c.name;
    }
}

TEST(DataFiles, AnUnreadableFileSaysPermissionDenied) {
    TempFolder t;
    const std::string path = t.write("locked.wav", Bytes(10, 0));
    fs::permissions(path, fs::perms::none);
    // Only the file is locked; the folder stays open, so the error can only come from reading the
    // file.
    fs::permissions(t.root, fs::perms::all);
    // Root reads anything: the read is made by an unprivileged child then.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group must be dropped before the user, since an unprivileged process can no longer
        // change its group. Exit 2 marks a failed drop.
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(2);
        const platform::DataBytes r = platform::read_data_file(path, 1000);
        // _exit ends the child at once, so its copy of the TempFolder is never destroyed and
        // gtest's exit handlers do not run twice. The parent reads the outcome from the exit
        // status.
        _exit(r.error == "cannot be read: permission denied" ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
}

TEST(PngHeader, GivesThePictureSizeOrWhatIsWrong) {
    Bytes bad_chunk = png_header(640, 480);
    // Index 12 is the first letter of the chunk type, after the 8 signature bytes and the 4 length
    // bytes.
    bad_chunk[12] = 'X';
    const Bytes signature_only(bad_chunk.begin(), bad_chunk.begin() + 8);
    struct Case {
        const char* name;
        Bytes bytes;
        std::int64_t w, h;
        const char* error;
    };
    // Sizes up to 0x7FFFFFFF are accepted, 0x80000000 is refused, and a zero side is refused as
    // well.
    const Case cases[] = {
        {"the title", png_header(640, 480), 640, 480, ""},
        {"the largest there can be", png_header(0x7FFFFFFF, 1), 0x7FFFFFFF, 1, ""},
        {"empty", {}, 0, 0, "is not a PNG file"},
        {"a WAV file",
         {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E'},
         0,
         0,
         "is not a PNG file"},
        {"signature only", signature_only, 0, 0, "is cut short: no picture header"},
        {"no IHDR first", bad_chunk, 0, 0,
         "is a damaged PNG file: its first chunk is not the picture header"},
        {"no width", png_header(0, 480), 0, 0,
         "is a damaged PNG file: a picture of 0 x 480 pixels cannot be"},
        {"past 2^31 high", png_header(1, 0x80000000u), 0, 0,
         "is a damaged PNG file: a picture of 1 x 2147483648 pixels cannot be"},
    };
    for (const Case& c : cases) {
        const ui::PngSize s = ui::png_size(c.bytes);
        EXPECT_EQ(s.error, c.error) << c.name;
        EXPECT_EQ(s.ok, s.error.empty()) << c.name;
        // The width and height are compared only on success; on failure the expected 0 values are
        // not checked.
        if (s.ok) {
            EXPECT_EQ(s.width, c.w) << c.name;
            EXPECT_EQ(s.height, c.h) << c.name;
        }
    }
}

TEST(PngHeader, AHugePictureIsRefusedFromItsHeaderBeforeDecoding) {
    TempFolder t;
    // The file holds only a header and no pixels, so this refusal can only come from the size in
    // the header.
    const std::string path = t.write("bomb.png", png_header(16384, 16384));
    const ui::LoadedImage r = platform::load_png(path);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.error,
              "is a picture of 16384 x 16384 pixels, larger than any of the game's (at most "
              "4096 x 4096)");
}

TEST(SoundFiles, AFolderOrAFileThatIsNoSoundIsNamedForWhatItIs) {
    TempFolder t;
    // SDL's dummy driver opens no real audio device; it must be set before the audio is made.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    fs::create_directories(t.root / "sound" / "folder.wav");
    const std::string text = t.write("sound/text.wav", Bytes(40, 'x'));
    // Folders with sound extensions, and text under a .wav name, show that the name's ending does
    // not decide the error.
    fs::create_directories(t.root / "sound" / "folder.mid");
    auto audio = platform::make_sdl_audio();
    struct Case {
        std::string path;
        const char* error;
    };
    const Case cases[] = {
        {(t.root / "sound" / "folder.wav").string(), "is a folder, not a file"},
        {(t.root / "sound" / "folder.mid").string(), "is a folder, not a file"},
        {text, "is not a WAV file"},
        {(t.root / "sound" / "none.wav").string(), "not found beside the program"},
    };
    for (const Case& c : cases) {
        const ui::OpenResult r = audio->open("P", c.path);
        EXPECT_FALSE(r.ok) << c.path;
        EXPECT_EQ(r.error, c.error) << c.path;
    }
}

}  // namespace
