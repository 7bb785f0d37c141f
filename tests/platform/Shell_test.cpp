// Message boxes, web pages and the clipboard: recorded by the headless backend, real under SDL.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "platform/internal/ShellCodePage.h"
#include "tests/ScopedVariable.h"

namespace {

// Every byte of the code page but the terminating zero.
std::string AllCodePageBytes() {
    std::string text;
    // The counter is an int because a char could not reach 256 to end the loop. The text holds 255
    // bytes in rising order, 01 to FF.
    for (int c = 1; c < 256; ++c) text += static_cast<char>(c);
    return text;
}

// Each test runs between its own start and end of the headless layer, so a backend setting made by
// one test is not carried on by a layer still running.
class HeadlessShellTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::Init(plat::Backend::Headless));
        // The tests expect exact numbers of records, so each has to begin with none.
        plat::headless::ClearRecords();
    }
    void TearDown() override { plat::Shutdown(); }
};

TEST_F(HeadlessShellTest, MessageBoxIsRecordedAndWrittenToStandardError) {
    testing::internal::CaptureStderr();
    plat::MessageBox(7, "Could not read clip: clp\\Balls\\ball6.clp", "ERROR");
    plat::MessageBox(0, "Caf\xE9", "");
    const std::string err = testing::internal::GetCapturedStderr();
    // A line is the caption, a colon, a space and the text; an empty caption still leaves the
    // colon and the space. Byte E9 goes out as UTF-8, C3 A9, while the record checked below keeps
    // the single byte.
    EXPECT_EQ(err, "ERROR: Could not read clip: clp\\Balls\\ball6.clp\n: Caf\xC3\xA9\n");
    const auto boxes = plat::headless::MessageBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].owner, 7u);
    EXPECT_EQ(boxes[0].caption, "ERROR");
    EXPECT_EQ(boxes[1].text, "Caf\xE9");
}

TEST_F(HeadlessShellTest, OpenedPagesAreRecordedUntilCleared) {
    const std::string address = "https://orbalon.example/cgi-bin/gameres.pl?g=kxa&e=001255";
    EXPECT_TRUE(plat::OpenWebPage(address, 0, "not opened", "Orbalon"));
    ASSERT_EQ(plat::headless::OpenedPages(), std::vector<std::string>{address});
    plat::headless::ClearRecords();
    EXPECT_TRUE(plat::headless::OpenedPages().empty());
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
}

// Gives the failure tests a real window to ask from; the caller destroys it.
plat::Hwnd OpenWindow() {
    plat::WindowDesc desc;
    desc.clientWidth = 40;
    desc.clientHeight = 30;
    const plat::Hwnd hwnd = plat::CreateWindow(desc);
    plat::ShowWindow(hwnd, plat::SW_SHOW);
    return hwnd;
}

TEST_F(HeadlessShellTest, APageThatCannotBeOpenedIsToldOverTheAskingWindow) {
    const std::string address = "https://orbalon.example/games.html?r=obn";
    const std::string failure = "Not opened: " + address;
    // The second field is what OpenWebPage returns: false when the opener cannot start, true when
    // it starts and fails afterwards.
    const struct { plat::headless::WebOpener opener; bool started; } cases[] = {
        {plat::headless::WebOpener::CannotStart, false}, {plat::headless::WebOpener::FailsLater, true}};
    for (const auto& k : cases) {
        // Without this the box of the first case would still be counted in the second, which
        // expects exactly one.
        plat::headless::ClearRecords();
        plat::headless::SetWebOpener(k.opener);
        const plat::Hwnd asker = OpenWindow();
        testing::internal::CaptureStderr();
        EXPECT_EQ(plat::OpenWebPage(address, asker, failure, "Orbalon"), k.started);
        // A failure that comes later shows its box only when waiting work is dispatched, so this
        // must run before the records are read.
        plat::headless::DispatchWaiting();
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orbalon: " + failure + "\n");
        const auto boxes = plat::headless::MessageBoxes();
        ASSERT_EQ(boxes.size(), 1u) << k.started;
        EXPECT_EQ(boxes[0].owner, asker);
        EXPECT_EQ(boxes[0].text, failure);
        EXPECT_EQ(boxes[0].caption, "Orbalon");
        plat::DestroyWindow(asker);
    }
}

TEST_F(HeadlessShellTest, AFailureAfterTheAskingWindowWentIsOnlyALine) {
    plat::headless::SetWebOpener(plat::headless::WebOpener::FailsLater);
    const plat::Hwnd asker = OpenWindow();
    testing::internal::CaptureStderr();
    EXPECT_TRUE(plat::OpenWebPage("https://orbalon.example/", asker, "Not opened", "Orbalon"));
    // The window has to go between the opening and the dispatch: the failure is then still
    // waiting, and finds no owner for its box.
    plat::DestroyWindow(asker);
    plat::headless::DispatchWaiting();
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orbalon: Not opened\n");
    EXPECT_TRUE(plat::headless::MessageBoxes().empty());
    // Every opener works again with the next start of the layer.
    plat::Shutdown();
    ASSERT_TRUE(plat::Init(plat::Backend::Headless));
    EXPECT_TRUE(plat::OpenWebPage("https://orbalon.example/", 0, "Not opened", "Orbalon"));
    EXPECT_EQ(plat::headless::OpenedPages().size(), 1u);
}

TEST_F(HeadlessShellTest, ClipboardReplacesItsWholeContent) {
    EXPECT_TRUE(plat::SetClipboardText("first, longer text"));
    // The lengths go 18, 255, 1, so a tail kept from the longer text would show in the last
    // comparison.
    EXPECT_TRUE(plat::SetClipboardText(AllCodePageBytes()));
    EXPECT_EQ(plat::GetClipboardText(), AllCodePageBytes());
    EXPECT_TRUE(plat::SetClipboardText("x"));
    EXPECT_EQ(plat::GetClipboardText(), "x");
}

TEST(ShellCodePage, ConvertsWindows1252ToUtf8AndBack) {
    // 80 is the euro sign, U+20AC, and 9F is U+0178. 81 has no character in Windows-1252 and
    // becomes U+0081, which lets every byte survive the way back.
    EXPECT_EQ(plat::Utf8FromCp1252("\x80 \xE9 \x9F \x81"), "\xE2\x82\xAC \xC3\xA9 \xC5\xB8 \xC2\x81");
    EXPECT_EQ(plat::Cp1252FromUtf8(plat::Utf8FromCp1252(AllCodePageBytes())), AllCodePageBytes());
    // Outside the code page, and broken sequences: one '?' each.
    EXPECT_EQ(plat::Cp1252FromUtf8("\xE2\x86\x92|\xF0\x9F\x98\x80|\xC3|\xE2\x82|\xFF|\xC0\xAF"), "?|?|?|??|?|?");
}

// With no display to show it on (SDL's dummy driver), the box is not handed to SDL, which would
// try zenity instead (whose complaints join the line) or a display that the environment names.
TEST(SdlMessageBox, WithoutADisplayTheLineOnStandardErrorStandsForIt) {
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    // A zenity of the test's own, first on the search path, leaves a mark when it is started.
    const std::filesystem::path folder = std::filesystem::current_path();
    const std::filesystem::path mark = folder / "zenity-started";
    std::ofstream(folder / "zenity") << "#!/bin/sh\ntouch '" << mark.string() << "'\nexit 1\n";
    std::filesystem::permissions(folder / "zenity", std::filesystem::perms::owner_all);
    // Copied into a string before PATH is changed, since the pointer from getenv may not outlive
    // that change.
    const std::string path = getenv("PATH") ? getenv("PATH") : "/usr/bin:/bin";
    // The former path stays behind the folder so that the script can still find touch.
    const ScopedVariable zenityFirst("PATH", folder.string() + ":" + path);
    ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    plat::WindowDesc desc;
    desc.clientWidth = 40;
    desc.clientHeight = 30;
    const plat::Hwnd owner = plat::CreateWindow(desc);
    testing::internal::CaptureStderr();
    plat::MessageBox(owner, "Could not read clip", "");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), ": Could not read clip\n");
    plat::Shutdown();
    EXPECT_FALSE(std::filesystem::exists(mark));
}

TEST(SdlClipboard, RoundTripOfCodePageText) {
    ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    // The literal is split after 80 because a hex escape takes in every hex digit that follows,
    // and the 5 would become part of it.
    const std::string text = "Jos\xE9 \x80" "5 \x93quoted\x94 \xFF";
    ASSERT_TRUE(plat::SetClipboardText(text));
    EXPECT_EQ(plat::GetClipboardText(), text);
    ASSERT_TRUE(plat::SetClipboardText("short"));
    EXPECT_EQ(plat::GetClipboardText(), "short");
    plat::Shutdown();
}

} // namespace
