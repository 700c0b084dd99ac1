/*
 * Exercises FileSystem against real files: whole-file reads and writes, folder operations, name
 * patterns, path checks, symbolic links and the choice of data and cache folders. FileSystem and
 * Log are used through static calls whose settings outlast a test, so the fixtures put those
 * settings back and give each case its own temporary folder. Many tests check three things
 * together: the returned value, what is left on disk, and how many warnings a LogCapture saw. The
 * log counts cover everything since the capture was created, so the order of calls within a test
 * matters.
 */
#include "platform/core/file_system.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/core/log_capture.h"

namespace fs = std::filesystem;

namespace platform {
namespace {

// Gives each test an empty folder of its own. The process id keeps test programs running side by
// side apart, and the counter does the same for tests within one process.
class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        Log::SetEcho(false);
        root_ =
            (fs::temp_directory_path() / ("qllby-fs-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)))
                .string();
        // Process ids come round again, so a folder left by an earlier run that was killed could
        // have the same name.
        fs::remove_all(root_);
        fs::create_directories(root_);
    }
    void TearDown() override {
        // The failure hook and the data folder belong to the process, not to the fixture; a test
        // that stops early at an ASSERT would otherwise pass them on to the next one.
        FileSystem::SetWriteFailureForTest(false);
        FileSystem::SetPersistentDataPath("");
        fs::remove_all(root_);
    }
    std::string At(const std::string& name) const { return root_ + "/" + name; }
    // Lists one level only, hidden names and folders included, so a forgotten temporary file shows
    // up. Sorted because directory_iterator gives no fixed order.
    std::vector<std::string> AllEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(root_)) names.push_back(e.path().filename());
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string root_;
};

TEST_F(FileSystemTest, RoundTripsTextAndBytesExactly) {
    using namespace std::string_literals;
    // The s suffix builds the string from the literal's full length. A plain const char* would
    // stop at the \0 and lose "tail".
    const std::string text = "h\xC3\xA9llo \xE2\x9C\x93\nline two\r\n\0tail"s;
    // Guards the test data itself: 10 bytes up to the check mark, 11 for the first newline and
    // "line two" after two more bytes of line ending, the NUL and 4 for "tail" come to 26.
    ASSERT_EQ(text.size(), 26u);
    ASSERT_TRUE(FileSystem::WriteAllText(At("a.txt"), text));
    EXPECT_EQ(FileSystem::ReadAllText(At("a.txt")), text);
    EXPECT_EQ(fs::file_size(At("a.txt")), text.size());  // no BOM, no newline translation

    const std::vector<uint8_t> bytes = {0x00, 0xFF, 0x10, 0x00, 0x7F};
    ASSERT_TRUE(FileSystem::WriteAllBytes(At("b.bin"), bytes));
    EXPECT_EQ(FileSystem::ReadAllBytes(At("b.bin")), bytes);

    ASSERT_TRUE(FileSystem::WriteAllText(At("empty"), ""));
    // An empty file is a present value holding an empty string, which callers can tell apart from
    // the nullopt of a missing file.
    EXPECT_EQ(FileSystem::ReadAllText(At("empty")), std::string());
    EXPECT_TRUE(FileSystem::Exists(At("empty")));

    // A replacement shorter than the old content leaves nothing of the old behind.
    ASSERT_TRUE(FileSystem::WriteAllText(At("a.txt"), "x"));
    EXPECT_EQ(FileSystem::ReadAllText(At("a.txt")), "x");
    // The exact listing also shows that four successful writes left no temporary file behind.
    EXPECT_EQ(AllEntries(), (std::vector<std::string>{"a.txt", "b.bin", "empty"}));
}

TEST_F(FileSystemTest, TextReadDropsALeadingBomButBytesKeepIt) {
    ASSERT_TRUE(FileSystem::WriteAllText(At("bom.json"), "\xEF\xBB\xBF{}"));
    EXPECT_EQ(FileSystem::ReadAllText(At("bom.json")), "{}");
    // Three bytes of BOM and two of "{}": the byte read reports what is on disk.
    EXPECT_EQ(FileSystem::ReadAllBytes(At("bom.json"))->size(), 5u);
}

TEST_F(FileSystemTest, MissingFilesReadAsNoneWithoutALogLine) {
    LogCapture capture;
    EXPECT_EQ(FileSystem::ReadAllText(At("nope.json")), std::nullopt);
    EXPECT_EQ(FileSystem::ReadAllBytes(At("nope/deeper.bin")), std::nullopt);
    EXPECT_FALSE(FileSystem::Exists(At("nope.json")));
    // Checked before the folder case below, which does log.
    EXPECT_TRUE(capture.lines().empty());

    // A folder is not a file: none, and worth a warning.
    fs::create_directory(At("dir"));
    EXPECT_FALSE(FileSystem::Exists(At("dir")));
    EXPECT_EQ(FileSystem::ReadAllText(At("dir")), std::nullopt);
    // The capture has run since the top of the test, so this one warning covers both the Exists
    // call and the read of the folder.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
}

TEST_F(FileSystemTest, CreatesMissingFoldersOnlyWhenAsked) {
    LogCapture capture;
    EXPECT_FALSE(FileSystem::WriteAllText(At("new/sub/save.json"), "{}"));
    // A refused write must not leave half of the path behind, not even the first missing folder.
    EXPECT_FALSE(fs::exists(At("new")));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);

    EXPECT_TRUE(FileSystem::WriteAllText(At("new/sub/save.json"), "{}", true));
    EXPECT_EQ(FileSystem::ReadAllText(At("new/sub/save.json")), "{}");
    EXPECT_TRUE(FileSystem::WriteAllBytes(At("other/x.bin"), {1, 2}, true));
    EXPECT_TRUE(FileSystem::Exists(At("other/x.bin")));
}

TEST_F(FileSystemTest, FailedWriteLeavesTheOldFileWholeAndNoTempBehind) {
    ASSERT_TRUE(FileSystem::WriteAllText(At("save.json"), "{\"old\":true}"));
    LogCapture capture;

    // Arms a simulated failure for the next write, standing in for trouble such as a full disk.
    FileSystem::SetWriteFailureForTest(true);
    EXPECT_FALSE(FileSystem::WriteAllText(At("save.json"), "{\"new\":true, \"longer\":1}"));
    // The new text is longer than the old, so writing in place would show up here as a mix or a
    // cut-off file.
    EXPECT_EQ(FileSystem::ReadAllText(At("save.json")), "{\"old\":true}");
    EXPECT_EQ(AllEntries(), std::vector<std::string>{"save.json"});
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "save.json"), 1);

    // The hook fails one write only.
    EXPECT_TRUE(FileSystem::WriteAllBytes(At("save.json"), {'o', 'k'}));
    EXPECT_EQ(FileSystem::ReadAllText(At("save.json")), "ok");
}

// A file that already holds the bytes is not replaced (the same inode stays); any other text is
// written whole, a same-sized one too; inside a batch the writes land as they go.
TEST_F(FileSystemTest, WriteIfChangedLeavesEqualFilesAndWritesTheRest) {
    // Returns 0 for a missing file. The number tells a replaced file from an untouched one even
    // when name and size are the same.
    auto inode = [this](const std::string& name) {
        struct stat st{};
        return ::stat(At(name).c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    ASSERT_TRUE(FileSystem::WriteAllText(At("a.json"), "{\"n\":1}"));
    const ino_t before = inode("a.json");
    // Skipping the write still counts as success: true means the file holds the text, not that the
    // disk was touched.
    EXPECT_TRUE(FileSystem::WriteAllTextIfChanged(At("a.json"), "{\"n\":1}"));
    EXPECT_EQ(inode("a.json"), before) << "the equal file was left alone";

    // Batches nest. The first End below closes only the inner one, so the reads that follow it
    // happen while the outer batch is still open.
    FileSystem::BeginWriteBatch();
    FileSystem::BeginWriteBatch();
    // Same length as the old text, so a comparison by size alone would wrongly skip this write.
    EXPECT_TRUE(FileSystem::WriteAllTextIfChanged(At("a.json"), "{\"n\":2}"));
    EXPECT_TRUE(FileSystem::WriteAllTextIfChanged(At("sub/b.json"), "new", true));
    FileSystem::EndWriteBatch();
    EXPECT_EQ(FileSystem::ReadAllText(At("a.json")), "{\"n\":2}");
    // A new inode shows that the content arrived as a new file put in the old one's place, not by
    // overwriting it.
    EXPECT_NE(inode("a.json"), before);
    EXPECT_EQ(FileSystem::ReadAllText(At("sub/b.json")), "new");
    FileSystem::EndWriteBatch();
    FileSystem::EndWriteBatch();  // one End too many is harmless
    // Empty text is a real change from the old content and must not be taken for "nothing to
    // write".
    EXPECT_TRUE(FileSystem::WriteAllTextIfChanged(At("a.json"), ""));
    EXPECT_EQ(FileSystem::ReadAllText(At("a.json")), "");
    EXPECT_EQ(AllEntries(), (std::vector<std::string>{"a.json", "sub"}));
}

TEST_F(FileSystemTest, WriteOverAFolderFailsAndLeavesItAlone) {
    fs::create_directories(At("target"));
    ASSERT_TRUE(FileSystem::WriteAllText(At("target/inner.txt"), "keep"));
    LogCapture capture;
    EXPECT_FALSE(FileSystem::WriteAllText(At("target"), "text"));
    EXPECT_TRUE(fs::is_directory(At("target")));
    EXPECT_EQ(FileSystem::ReadAllText(At("target/inner.txt")), "keep");
    EXPECT_EQ(AllEntries(), std::vector<std::string>{"target"});
    // Read before the empty-path call below, so that call has no part in the count.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_FALSE(FileSystem::WriteAllText("", "x"));
}

TEST_F(FileSystemTest, DeleteFileTouchesOnlyFiles) {
    ASSERT_TRUE(FileSystem::WriteAllText(At("f"), "1"));
    fs::create_directory(At("d"));
    LogCapture capture;
    EXPECT_TRUE(FileSystem::DeleteFile(At("f")));
    EXPECT_FALSE(FileSystem::Exists(At("f")));
    EXPECT_FALSE(FileSystem::DeleteFile(At("f")));  // already gone: false, quietly
    EXPECT_TRUE(capture.lines().empty());
    // A folder is refused even though it is empty, when a plain remove would have succeeded.
    EXPECT_FALSE(FileSystem::DeleteFile(At("d")));
    EXPECT_TRUE(FileSystem::DirectoryExists(At("d")));
}

TEST_F(FileSystemTest, DirectoriesCreateNestedAndDeleteRecursively) {
    EXPECT_TRUE(FileSystem::CreateDirectory(At("a/b/c")));
    // Success means that the folder exists afterwards, so repeating the call is fine.
    EXPECT_TRUE(FileSystem::CreateDirectory(At("a/b/c")));  // already there
    EXPECT_TRUE(FileSystem::DirectoryExists(At("a/b/c")));
    EXPECT_FALSE(FileSystem::DirectoryExists(At("a/b/c/d")));
    ASSERT_TRUE(FileSystem::WriteAllText(At("a/b/c/file"), "x"));
    ASSERT_TRUE(FileSystem::WriteAllText(At("file"), "x"));
    EXPECT_FALSE(FileSystem::CreateDirectory(At("file")));  // a file is in the way
    EXPECT_FALSE(FileSystem::DirectoryExists(At("file")));

    EXPECT_TRUE(FileSystem::DeleteDirectory(At("a")));
    EXPECT_FALSE(fs::exists(At("a")));
    EXPECT_FALSE(FileSystem::DeleteDirectory(At("a")));
    // The mirror image of DeleteFile: a plain file is refused and stays where it is.
    EXPECT_FALSE(FileSystem::DeleteDirectory(At("file")));
    EXPECT_TRUE(FileSystem::Exists(At("file")));
}

TEST_F(FileSystemTest, DeleteFilesInKeepsFolders) {
    for (const char* name : {"1.png", "2.png", "meta.json"}) {
        ASSERT_TRUE(FileSystem::WriteAllText(At(name), name));
    }
    ASSERT_TRUE(FileSystem::WriteAllText(At("sub/deep.png"), "x", true));
    EXPECT_TRUE(FileSystem::DeleteFilesIn(root_));
    EXPECT_EQ(AllEntries(), std::vector<std::string>{"sub"});
    EXPECT_TRUE(FileSystem::Exists(At("sub/deep.png")));
    // A missing folder is reported as a failure, unlike an existing folder that merely has no
    // files.
    EXPECT_FALSE(FileSystem::DeleteFilesIn(At("missing")));
}

TEST_F(FileSystemTest, ListFilesSortsAndFiltersByPattern) {
    for (const char* name :
         {"b.json", "a.json", "save2.dat", "save10.dat", "save1.dat", "A.json", "notes.json.bak", "abc", "axbyc"}) {
        ASSERT_TRUE(FileSystem::WriteAllText(At(name), "x"));
    }
    // Its name fits *.json, so it would turn up in the results if the listing went by name alone.
    fs::create_directory(At("folder.json"));

    struct Case {
        std::string pattern;
        std::vector<std::string> expected;
    };
    // Byte order puts "A.json" (0x41) before "a.json" (0x61), and "save10.dat" before "save2.dat"
    // because '1' sorts before '2'; numbers are not compared as numbers.
    const std::vector<Case> cases = {
        {"*.json", {"A.json", "a.json", "b.json"}},  // folders excluded, byte order
        {"save?.dat", {"save1.dat", "save2.dat"}},
        {"save*.dat", {"save1.dat", "save10.dat", "save2.dat"}},
        {"a*b*c", {"abc", "axbyc"}},
        {"*.json*", {"A.json", "a.json", "b.json", "notes.json.bak"}},
        {"abc", {"abc"}},
        {"???", {"abc"}},
        {"*.png", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::ListFiles(root_, c.pattern), c.expected) << c.pattern;
    }
    // Without a pattern all nine files are listed, and folder.json is still left out.
    EXPECT_EQ(FileSystem::ListFiles(root_).size(), 9u);
    EXPECT_TRUE(FileSystem::ListFiles(At("missing")).empty());
}

TEST(FileSystemGlobTest, MatchesStarAndQuestionMark) {
    struct Case {
        const char* pattern;
        const char* name;
        bool match;
    };
    // The pattern has to cover the whole name. "*aaa" against "aaaa" needs the star to be retried:
    // taking nothing matches the first three letters and leaves one over, so it must take one
    // letter instead. "?" needs exactly one character, while "*" accepts none.
    const std::vector<Case> cases = {
        {"*", "", true},
        {"*", "anything", true},
        {"?", "", false},
        {"?", "a", true},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"*.txt", ".txt", true},
        {"*.txt", "a.txt.gz", false},
        {"*a*a*", "banana", true},
        {"*aaa", "aaaa", true},
        {"a*", "ba", false},
        {"**x", "x", true},
        {"", "", true},
        {"", "a", false},
        {"A*", "a1", false},  // case-sensitive, as the file system is
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::GlobMatch(c.pattern, c.name), c.match) << c.pattern << " vs " << c.name;
    }
}

TEST(FileSystemSafeJoinTest, AcceptsOnlySinglePlainNames) {
    Log::SetEcho(false);
    struct Case {
        std::string name;
        bool safe;
    };
    // Dots are a problem only when they are the whole name, so "a..b" and "..hidden" pass.
    // Backslashes and colons are refused on every platform, as they are separators and drive marks
    // on Windows. The NUL case gives its length, since the literal alone would end after "a".
    const std::vector<Case> cases = {
        {"save.json", true}, {"pack 2.zip", true},  {"..hidden", true},
        {"a..b", true},      {".profile", true},    {"日本.png", true},
        {"", false},         {".", false},          {"..", false},
        {"../x", false},     {"a/b", false},        {"/etc/passwd", false},
        {"x/", false},       {"a\\b", false},       {"..\\x", false},
        {"C:", false},       {"c:evil.txt", false}, {std::string("a\0b", 3), false},
    };
    for (const Case& c : cases) {
        // Created afresh for each case, so the counts below belong to one name.
        LogCapture capture;
        const std::optional<std::string> joined = FileSystem::SafeJoin("/data/packs", c.name);
        EXPECT_EQ(joined.has_value(), c.safe) << "\"" << c.name << "\"";
        if (c.safe) {
            EXPECT_EQ(*joined, "/data/packs/" + c.name);
            EXPECT_TRUE(capture.lines().empty());
        } else {
            // A refusal is both returned and logged, exactly once.
            EXPECT_EQ(capture.Count(LogLevel::Warning), 1) << "\"" << c.name << "\"";
        }
    }
}

TEST(FileSystemPathTest, JoinAndIsInside) {
    EXPECT_EQ(FileSystem::Join("a", "b"), "a/b");
    EXPECT_EQ(FileSystem::Join("a/", "b.json"), "a/b.json");
    // An empty side adds no slash; otherwise "b" would turn into the absolute path "/b".
    EXPECT_EQ(FileSystem::Join("", "b"), "b");
    EXPECT_EQ(FileSystem::Join("a", ""), "a");

    struct Case {
        const char* folder;
        const char* path;
        bool inside;
    };
    // Paths are compared after "." and ".." are worked out: "/data/x/a/../b" becomes "/data/x/b"
    // and is inside, while "/data/x/a/.." becomes the folder itself and is not. The comparison
    // goes by whole path parts, which keeps "/data/xy" out of "/data/x". An empty folder contains
    // nothing.
    const std::vector<Case> cases = {
        {"/data/x", "/data/x/a", true},
        {"/data/x/", "/data/x/a/b", true},
        {"/data/x", "/data/x/./a", true},
        {"/data/x", "/data/x/a/../b", true},
        {"/data/./x", "/data/x/a", true},
        {"/data/x", "/data/x", false},  // the folder itself is not inside
        {"/data/x", "/data/x/", false},
        {"/data/x", "/data/x/a/..", false},
        {"/data/x", "/data/x/../y", false},
        {"/data/x", "/data/xy/a", false},  // a name prefix is not a parent
        {"/data/x", "/data", false},
        {"/data/x", "/data/x/../../etc/passwd", false},
        {"rel/x", "rel/x/a", true},
        {"rel/x", "rel/y", false},
        {"", "/a", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileSystem::IsInside(c.folder, c.path), c.inside) << c.folder << " ⊃ " << c.path;
    }
}

TEST_F(FileSystemTest, DeleteFileInRefusesNamesThatLeaveTheFolder) {
    ASSERT_TRUE(FileSystem::WriteAllText(At("outside.json"), "keep"));
    ASSERT_TRUE(FileSystem::WriteAllText(At("packs/one.zip"), "x", true));
    LogCapture capture;
    EXPECT_FALSE(FileSystem::DeleteFileIn(At("packs"), "../outside.json"));
    // An absolute path is refused as a name too, not joined on or used as it stands.
    EXPECT_FALSE(FileSystem::DeleteFileIn(At("packs"), At("outside.json")));
    EXPECT_TRUE(FileSystem::Exists(At("outside.json")));
    EXPECT_EQ(capture.Count(LogLevel::Warning), 2);
    // The same call with a plain name works, so the refusals above come from the names and not
    // from the folder.
    EXPECT_TRUE(FileSystem::DeleteFileIn(At("packs"), "one.zip"));
    EXPECT_FALSE(FileSystem::Exists(At("packs/one.zip")));
}

TEST_F(FileSystemTest, MoveAsideKeepsOlderBadCopiesUnderFreeNames) {
    ASSERT_TRUE(FileSystem::WriteAllText(At("save.json"), "corrupt 1"));
    EXPECT_EQ(FileSystem::MoveAside(At("save.json")), At("save.json.bad"));
    EXPECT_FALSE(FileSystem::Exists(At("save.json")));
    EXPECT_EQ(FileSystem::ReadAllText(At("save.json.bad")), "corrupt 1");

    ASSERT_TRUE(FileSystem::WriteAllText(At("save.json"), "corrupt 2"));
    // The name ending in ".bad" is taken, so numbering starts at 2. Renaming straight onto it
    // would have destroyed the first copy.
    EXPECT_EQ(FileSystem::MoveAside(At("save.json")), At("save.json.bad-2"));
    EXPECT_EQ(FileSystem::ReadAllText(At("save.json.bad")), "corrupt 1");
    EXPECT_EQ(FileSystem::ReadAllText(At("save.json.bad-2")), "corrupt 2");
    EXPECT_EQ(AllEntries(), (std::vector<std::string>{"save.json.bad", "save.json.bad-2"}));

    LogCapture capture;
    // Yields nullopt without a warning, so callers need not check for the file first.
    EXPECT_FALSE(FileSystem::MoveAside(At("save.json")));  // nothing to move
    EXPECT_TRUE(capture.lines().empty());
}

TEST_F(FileSystemTest, MoveAsideNeverDeletesAFolderInTheWay) {
    // Creates a folder, not a file, at the name MoveAside tries first.
    ASSERT_TRUE(FileSystem::WriteAllText(At("save.json.bad/keep/inner.txt"), "mine", true));
    ASSERT_TRUE(FileSystem::WriteAllText(At("save.json"), "corrupt"));
    const std::optional<std::string> aside = FileSystem::MoveAside(At("save.json"));
    ASSERT_TRUE(aside);
    EXPECT_EQ(*aside, At("save.json.bad-2"));
    EXPECT_EQ(FileSystem::ReadAllText(At("save.json.bad/keep/inner.txt")), "mine");
    EXPECT_EQ(FileSystem::ReadAllText(*aside), "corrupt");
}

TEST_F(FileSystemTest, NamesNearTheLengthLimitSaveAndMoveAside) {
    // 250 bytes: the old "<name>.tmp-<pid>-<n>" temporary name would pass the 255-byte limit.
    const std::string name = std::string(245, 'n') + ".json";
    ASSERT_TRUE(FileSystem::WriteAllText(At(name), "{\"a\":1}"));
    EXPECT_EQ(FileSystem::ReadAllText(At(name)), "{\"a\":1}");
    // The listing shows the full 250-byte name unchanged and no temporary file beside it.
    EXPECT_EQ(AllEntries(), std::vector<std::string>{name});

    // Its ".bad" twin would be too long as well: the name is shortened to fit, on a character
    // boundary.
    const std::string wide = std::string(250, 'w') + "\xC3\xA9.x";  // 254 bytes, "é" at 250
    ASSERT_TRUE(FileSystem::WriteAllText(At(wide), "bad"));
    const std::optional<std::string> aside = FileSystem::MoveAside(At(wide));
    ASSERT_TRUE(aside);
    // ".bad" takes 4 of the 255 bytes and leaves 251. The two-byte character fills positions 250
    // and 251, so keeping 251 bytes would split it; the cut moves back to 250, for 254 bytes in
    // all.
    EXPECT_EQ(fs::path(*aside).filename().string(), std::string(250, 'w') + ".bad");
    EXPECT_EQ(FileSystem::ReadAllText(*aside), "bad");
}

TEST_F(FileSystemTest, StaleTemporaryFilesOfDeadProcessesAreRemoved) {
    // A finished child's pid stands for a save that was killed midway.
    const pid_t child = ::fork();
    // Uses _exit so that the child leaves without running the test program's exit handlers or
    // flushing its copied output buffers.
    if (child == 0) ::_exit(0);
    ASSERT_GT(child, 0);
    // The wait below also reaps the child. Until then it would stay a zombie whose pid still
    // counts as existing.
    int status = 0;
    ::waitpid(child, &status, 0);
    const std::string dead = std::to_string(child);
    const std::string self = std::to_string(::getpid());
    // The parent of this test program is a process other than ourselves that is still running, so
    // its files may be in use.
    const std::string alive = std::to_string(::getppid());

    FileSystem::SetPersistentDataPath(At("data"));
    // The sweep goes into subfolders and knows two name forms, both of which carry the pid of the
    // process that wrote them.
    const std::vector<std::string> stale = {
        "data/.qllby-" + dead + "-0.tmp", "data/sub/deeper/.qllby-" + dead + "-17.tmp",
        "data/save.json.tmp-" + dead + "-3",  // written by earlier builds
    };
    // Two groups must survive: files whose pid is alive (our own and our parent's), and names that
    // only resemble the two forms, such as one without a counter, one with "x" for a pid, or one
    // with nothing before ".tmp-".
    const std::vector<std::string> kept = {
        "data/save.json",        "data/.qllby-" + self + "-1.tmp", "data/.qllby-" + alive + "-2.tmp",
        "data/notes.tmp",        "data/a.tmp-x-1",                 "data/.qllby-" + dead + ".tmp",
        "data/.tmp-" + dead + "-1",
    };
    for (const auto& f : stale) ASSERT_TRUE(FileSystem::WriteAllText(At(f), "x", true)) << f;
    for (const auto& f : kept) ASSERT_TRUE(FileSystem::WriteAllText(At(f), "x", true)) << f;
    fs::create_directories(At("elsewhere"));
    ASSERT_TRUE(FileSystem::WriteAllText(At("elsewhere/.qllby-" + dead + "-5.tmp"), "x"));
    // The linked folder holds a file that would qualify by name and pid, so following the link
    // would delete it and raise the count to 4.
    fs::create_directory_symlink(At("elsewhere"), At("data/link"));

    // The result is the number of files removed, one for each entry in the stale list.
    EXPECT_EQ(FileSystem::RemoveStaleTemporaryFiles(), 3);
    for (const auto& f : stale) EXPECT_FALSE(fs::exists(At(f))) << f;
    for (const auto& f : kept) EXPECT_TRUE(fs::exists(At(f))) << f;
    EXPECT_TRUE(fs::exists(At("elsewhere/.qllby-" + dead + "-5.tmp"))) << "links are not followed";
    FileSystem::SetPersistentDataPath("");
}

TEST_F(FileSystemTest, LinksOutOfTheDataFolderAreNeverFollowed) {
    FileSystem::SetPersistentDataPath(At("data"));
    ASSERT_TRUE(FileSystem::WriteAllText(At("outside/secret.json"), "secret", true));
    ASSERT_TRUE(FileSystem::WriteAllText(At("outside/inner/photo.png"), "photo", true));
    ASSERT_TRUE(FileSystem::WriteAllText(At("data/real/mine.json"), "mine", true));
    // Two ways out: a linked folder in the middle of a path, and a link as the file itself.
    fs::create_directory_symlink(At("outside"), At("data/out"));
    fs::create_symlink(At("outside/secret.json"), At("data/file.json"));
    fs::create_directory_symlink(At("data/real"), At("data/alias"));  // stays inside: fine

    LogCapture capture;
    EXPECT_FALSE(FileSystem::ReadAllText(At("data/out/secret.json")));
    EXPECT_FALSE(FileSystem::ReadAllBytes(At("data/file.json")));
    EXPECT_FALSE(FileSystem::Exists(At("data/out/secret.json")));
    // Tried without and with folder creation, since creating "sub" through the link would already
    // change the outside.
    EXPECT_FALSE(FileSystem::WriteAllText(At("data/out/new.json"), "x"));
    EXPECT_FALSE(FileSystem::WriteAllText(At("data/out/sub/new.json"), "x", true));
    EXPECT_FALSE(FileSystem::DeleteFile(At("data/out/secret.json")));
    EXPECT_FALSE(FileSystem::DeleteFilesIn(At("data/out")));
    EXPECT_FALSE(FileSystem::DeleteDirectory(At("data/out/inner")));
    EXPECT_FALSE(FileSystem::CreateDirectory(At("data/out/made")));
    EXPECT_TRUE(FileSystem::ListFiles(At("data/out")).empty());
    EXPECT_FALSE(FileSystem::MoveAside(At("data/out/secret.json")));
    EXPECT_FALSE(FileSystem::IsInside(At("data"), At("data/out/secret.json")));
    // The count is exact, so a call added to or taken from the list above has to be matched here.
    // One warning is missing compared with the twelve calls.
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "a link leads out of the data folder"), 11);

    // Lists the outside folder with everything below it, so a file added, removed or renamed there
    // by the calls above would show.
    std::vector<std::string> outside;
    for (const auto& e : fs::recursive_directory_iterator(At("outside")))
        outside.push_back(fs::relative(e.path(), At("outside")).string());
    std::sort(outside.begin(), outside.end());
    EXPECT_EQ(outside, (std::vector<std::string>{"inner", "inner/photo.png", "secret.json"}));
    // The same file can be read by its own path, so the refusals concern the way through the link
    // and not the place.
    EXPECT_EQ(FileSystem::ReadAllText(At("outside/secret.json")), "secret");

    // Links that stay inside work as the folders they stand for.
    EXPECT_EQ(FileSystem::ReadAllText(At("data/alias/mine.json")), "mine");
    EXPECT_TRUE(FileSystem::WriteAllText(At("data/alias/more.json"), "more"));
    // Written through the link and read back through the real folder, which shows that both names
    // reach one file.
    EXPECT_EQ(FileSystem::ReadAllText(At("data/real/more.json")), "more");
    EXPECT_TRUE(FileSystem::IsInside(At("data"), At("data/alias/more.json")));
    FileSystem::SetPersistentDataPath("");
}

// A save whose own name is taken would otherwise fail on every run: the folder or the link (never
// what the link leads to) is kept aside under a free name and the save is written.
TEST_F(FileSystemTest, ASaveNameTakenByAFolderOrALinkOutIsMovedAsideAndTheSaveWritten) {
    FileSystem::SetPersistentDataPath(At("data"));
    ASSERT_TRUE(FileSystem::WriteAllText(At("outside/secret.json"), "secret", true));
    // Creating this inner file makes a folder called shop.txt, the very name the save below wants.
    ASSERT_TRUE(FileSystem::WriteAllText(At("data/gameData/shop.txt/inner.txt"), "kept", true));
    ASSERT_TRUE(FileSystem::WriteAllText(At("data/other.txt"), "other", true));
    fs::create_symlink(At("outside/secret.json"), At("data/file.json"));
    fs::create_directory_symlink(At("outside"), At("data/folderlink.txt"));
    // The target does not exist, so a check that follows links would report the name as free, and
    // a write through the link would create the file outside.
    fs::create_symlink(At("outside/missing.json"), At("data/dangling.json"));
    fs::create_symlink(At("data/other.txt"), At("data/inside.txt"));  // stays inside: replaced as before

    LogCapture capture;
    for (const char* name : {"gameData/shop.txt", "file.json", "folderlink.txt", "dangling.json"}) {
        EXPECT_TRUE(FileSystem::WriteAllText(At("data/") + name, "saved")) << name;
        // symlink_status looks at the entry itself. A plain status would follow a link and accept
        // its target as the regular file.
        EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(At("data/") + name))) << name;
        EXPECT_EQ(FileSystem::ReadAllText(At("data/") + name), "saved") << name;
        // Here too the entry itself is examined, because the dangling link moved aside would count
        // as missing if it were followed.
        EXPECT_TRUE(fs::exists(fs::symlink_status(At("data/") + name + ".bad"))) << name << ": kept aside";
    }
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "moved aside"), 4);
    EXPECT_EQ(FileSystem::ReadAllText(At("data/gameData/shop.txt.bad/inner.txt")), "kept");
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(At("data/file.json.bad"))));
    // The link was renamed as it was and still points to the same place; its target was neither
    // copied nor moved.
    EXPECT_EQ(fs::read_symlink(At("data/file.json.bad")), At("outside/secret.json"));
    EXPECT_EQ(FileSystem::ReadAllText(At("outside/secret.json")), "secret") << "the link's target is untouched";
    EXPECT_FALSE(fs::exists(At("outside/missing.json")));
    // Counts the entries directly in the outside folder: secret.json is the only one, so no save
    // landed there.
    EXPECT_EQ(std::distance(fs::directory_iterator(At("outside")), fs::directory_iterator()), 1);

    // A second save of the same name goes straight to the file; older copies aside stay.
    EXPECT_TRUE(FileSystem::WriteAllText(At("data/file.json"), "again"));
    EXPECT_EQ(FileSystem::ReadAllText(At("data/file.json")), "again");
    // Still 4: the name now belongs to a regular file, which is replaced without being kept.
    EXPECT_EQ(capture.CountContaining(LogLevel::Warning, "moved aside"), 4);

    // A link that stays inside is not in the way, and a folder on the way out stays refused.
    EXPECT_TRUE(FileSystem::WriteAllText(At("data/inside.txt"), "replaced"));
    EXPECT_FALSE(fs::exists(At("data/inside.txt.bad")));
    fs::create_directory_symlink(At("outside"), At("data/out"));
    // Only the last part of a path is moved aside. Here the link is a folder on the way to the
    // file, so the write fails instead.
    EXPECT_FALSE(FileSystem::WriteAllText(At("data/out/new.json"), "x"));
    EXPECT_FALSE(fs::exists(At("outside/new.json")));
    FileSystem::SetPersistentDataPath("");
}

// Restores the environment and the configured folders after each case.
class FileSystemDataPathTest : public FileSystemTest {
protected:
    // The base setup comes first because the tests build their folder names from root_.
    void SetUp() override {
        FileSystemTest::SetUp();
        Save("XDG_DATA_HOME", xdg_);
        Save("HOME", home_);
    }
    // The environment goes back before the configured paths are cleared, so a default worked out
    // afterwards uses the real values. The base teardown comes last because it deletes the folder
    // those paths pointed into.
    void TearDown() override {
        Restore("XDG_DATA_HOME", xdg_);
        Restore("HOME", home_);
        FileSystem::SetPersistentDataPath("");
        FileSystem::SetCachePath("");
        FileSystemTest::TearDown();
    }
    // Leaves out empty when the variable is not set, which is a different state from being set to
    // an empty string.
    static void Save(const char* name, std::optional<std::string>& out) {
        const char* v = std::getenv(name);
        if (v != nullptr) out = v;
    }
    // Removes a variable that was not set before, instead of leaving it behind with an empty
    // value.
    static void Restore(const char* name, const std::optional<std::string>& v) {
        if (v)
            ::setenv(name, v->c_str(), 1);
        else
            ::unsetenv(name);
    }
    std::optional<std::string> xdg_, home_;
};

TEST_F(FileSystemDataPathTest, DefaultsFollowXdgThenHomeAndAreCreated) {
    ::setenv("XDG_DATA_HOME", At("xdg").c_str(), 1);
    ::setenv("HOME", At("home").c_str(), 1);
    // An empty path drops the explicit choice, so the next query works out the default from the
    // variables set above.
    FileSystem::SetPersistentDataPath("");
    EXPECT_EQ(FileSystem::PersistentDataPath(), At("xdg/qllby"));
    EXPECT_TRUE(fs::is_directory(At("xdg/qllby")));
    // With no cache folder of its own configured, the cache sits below the data folder and moves
    // with it.
    EXPECT_EQ(FileSystem::CachePath(), At("xdg/qllby/cache"));

    ::setenv("XDG_DATA_HOME", "", 1);  // empty counts as unset
    // Cleared again after the variable changed, so that the check does not depend on a folder
    // worked out earlier.
    FileSystem::SetPersistentDataPath("");
    EXPECT_EQ(FileSystem::PersistentDataPath(), At("home/.local/share/qllby"));
    EXPECT_TRUE(fs::is_directory(At("home/.local/share/qllby")));
}

TEST_F(FileSystemDataPathTest, ExplicitFoldersWin) {
    ::setenv("XDG_DATA_HOME", At("xdg").c_str(), 1);
    FileSystem::SetPersistentDataPath(At("given/data"));
    EXPECT_EQ(FileSystem::PersistentDataPath(), At("given/data"));
    EXPECT_TRUE(fs::is_directory(At("given/data")));
    // The folder from the environment is not even created when an explicit one is given.
    EXPECT_FALSE(fs::exists(At("xdg")));
    EXPECT_EQ(FileSystem::CachePath(), At("given/data/cache"));
    // Once set, the cache folder no longer follows the data folder.
    FileSystem::SetCachePath(At("elsewhere"));
    EXPECT_EQ(FileSystem::CachePath(), At("elsewhere"));
}

}  // namespace
}  // namespace platform
