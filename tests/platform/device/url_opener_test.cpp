/*
 * Checks which links OpenURL lets through and how it hands them to an external program. The first
 * test sets a recorder that collects the links, so no program is needed; the second points the
 * opener at a small script and reads back the arguments it was started with. Recorder and opener
 * are static settings, and the fixture clears both.
 */
#include "platform/device/url_opener.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <thread>

#include "platform/core/file_system.h"
#include "tests/support/test_app.h"

using namespace platform;
using testing_support::AppTest;
using testing_support::TempDir;

namespace {

class UrlOpenerTest : public AppTest {
protected:
    ~UrlOpenerTest() override {
        // The recorder captures a vector local to the test by reference, so it must not stay set
        // once the test is over.
        UrlOpener::SetRecorder(nullptr);
        UrlOpener::SetOpener("");
    }
};

TEST_F(UrlOpenerTest, OnlyWebAndStoreLinksPass) {
    std::vector<std::string> opened;
    UrlOpener::SetRecorder([&](const std::string& url) { opened.push_back(url); });
    struct Case {
        // A std::string and not a char pointer, because the last case contains a NUL: its length
        // of 22 is the 21 visible characters plus that NUL.
        std::string url;
        bool allowed;
    };
    const std::vector<Case> cases{
        {"https://example.test/page?a=1&b=2", true},
        {"HTTP://example.test/", true},
        {"market://details?id=some.app", true},
        {"itms-apps://apps.example.test/app/id1", true},
        {"amzn://apps/android?p=some.app", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"mailto:someone@example.test", false},
        {"/usr/bin/xcalc", false},
        {"--help", false},
        {"https:", false},
        {"https://", false},
        {"", false},
        {"https://example.test/\nfile:///etc/passwd", false},
        {std::string("https://example.test/\0x", 22), false},
    };
    for (const auto& c : cases) {
        log.Clear();
        EXPECT_EQ(UrlOpener::OpenURL(c.url), c.allowed) << c.url;
        EXPECT_EQ(log.Contains("refused"), !c.allowed) << c.url;
    }
    std::vector<std::string> expected;
    for (const auto& c : cases)
        if (c.allowed) expected.push_back(c.url);
    // Refused links never reach the recorder, and the allowed ones arrive in call order.
    EXPECT_EQ(opened, expected);
}

TEST_F(UrlOpenerTest, TheOpenerGetsTheLinkAsOneArgumentWithoutAShell) {
    // A stand-in opener that writes down its arguments, one a line.
    TempDir dir;
    const std::string script = dir.File("opener.sh");
    // Writes to a temporary name and then renames it, so the polling loop below cannot read a
    // half-written file. The first line is the argument count.
    dir.Write("opener.sh", "#!/bin/sh\nout=\"$(dirname \"$0\")/args\"\nprintf '%s\\n' \"$#\" \"$@\" > \"$out.tmp\"\nmv \"$out.tmp\" \"$out\"\n");
    ASSERT_EQ(chmod(script.c_str(), 0755), 0);
    UrlOpener::SetOpener(script);

    // A shell would break this up at the space and the semicolon and run the touch commands; the
    // two files checked below would then exist.
    const std::string url = "https://example.test/a b;touch " + dir.File("pwned") + "&$(touch " + dir.File("pwned2") + ")";
    ASSERT_TRUE(UrlOpener::OpenURL(url));
    std::optional<std::string> args;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // The script runs as its own process, so its output may appear after OpenURL has returned.
    // Polls every 5 ms for up to 5 seconds.
    while (!(args = FileSystem::ReadAllText(dir.File("args"))) && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(args);
    EXPECT_EQ(*args, "1\n" + url + "\n");
    EXPECT_FALSE(FileSystem::Exists(dir.File("pwned")));
    EXPECT_FALSE(FileSystem::Exists(dir.File("pwned2")));

    UrlOpener::SetOpener(dir.File("no-such-opener"));
    EXPECT_FALSE(UrlOpener::OpenURL("https://example.test/"));
    EXPECT_TRUE(log.Contains("cannot start"));
}

}  // namespace
