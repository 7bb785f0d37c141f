// The box of a web page that could not be opened: it fits on the screen, shows the address on
// lines of its own and puts it on the clipboard, waits for nobody, and goes at OK or with its owner.
#include <gtest/gtest.h>

#include <cstdint>
#include <mutex>
#include <string>
#include <vector>
#include "platform/Font.h"
#include "platform/Headless.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/Window.h"
#include "platform/internal/NoticeBox.h"
#include "platform/internal/WindowTable.h"
#include "tests/ScopedVariable.h"

namespace {

const std::string kSubmit =
    "https://orbalon.example/cgi-bin/gameres.pl?g=kxa&e=0012550014730021990035820041170052620063310074480085530096610";
std::string FailureFor(const std::string& address) {
    return "Could not open the web page. Open this address in your web browser: " + address;
}
const std::string kFailure = FailureFor(kSubmit);

plat::FontId Fixed() { return plat::CreateFont(plat::FontRequest{"Courier New", 16}); }

int WidthOf(plat::FontId font, const std::string& text) {
    int cx = 0, cy = 0;
    plat::GetTextExtent(font, text.data(), static_cast<int>(text.size()), cx, cy);
    return cx;
}

class NoticeBox : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(plat::Init(plat::Backend::Headless));
        plat::headless::SetScreenSize(1024, 768);
        plat::headless::ClearRecords();
    }
    void TearDown() override { plat::Shutdown(); }

    // A game-sized window, partly off the screen's right edge, as a zoomed window can be.
    plat::Hwnd OpenAsker(int x = 600, int width = 800, int height = 600) {
        plat::WindowDesc desc;
        desc.x = x;
        desc.y = 100;
        desc.clientWidth = width;
        desc.clientHeight = height;
        const plat::Hwnd hwnd = plat::CreateWindow(desc);
        plat::ShowWindow(hwnd, plat::SW_SHOW);
        return hwnd;
    }
    // The box takes the focus when it shows.
    plat::Hwnd FailToOpen(plat::Hwnd asker, plat::headless::WebOpener opener, const std::string& address = kSubmit) {
        plat::headless::SetWebOpener(opener);
        plat::OpenWebPage(address, asker, FailureFor(address), "Orbalon");
        plat::headless::DispatchWaiting();
        const plat::Hwnd box = plat::GetFocus();
        return box != asker ? box : 0;
    }
    // A click on the box's OK where the read-back places it.
    static void ClickOk(plat::Hwnd box, const plat::headless::NoticeBoxShape& shape) {
        plat::headless::MouseMove(box, shape.okX, shape.okY);
        plat::headless::MouseButton(box, 1, true, shape.okX, shape.okY);
        plat::headless::MouseButton(box, 1, false, shape.okX, shape.okY);
        plat::headless::DispatchWaiting();
    }
};

TEST_F(NoticeBox, TheAddressStandsWholeOnLinesOfItsOwnThatFitTheBox) {
    for (const int screenWidth : {1024, 640, 320}) {
        SCOPED_TRACE(screenWidth);
        const plat::NoticeLayout l = plat::LayOutNotice(kFailure, kSubmit, true, screenWidth, 768);
        EXPECT_LE(l.width, screenWidth);
        EXPECT_LE(l.width, plat::kNoticeWidth);
        std::string address;
        int addressLines = 0;
        for (const plat::NoticeLine& line : l.lines) {
            if (!line.address) {
                EXPECT_EQ(line.text.find("https://"), std::string::npos) << line.text;
                continue;
            }
            address += line.text;
            ++addressLines;
            EXPECT_LE(WidthOf(Fixed(), line.text), l.width - 32) << line.text;
        }
        EXPECT_EQ(address, kSubmit);
        EXPECT_GE(addressLines, 2);
        EXPECT_LE(l.ok.bottom, l.height);
    }
}

TEST_F(NoticeBox, TheBoxSaysSoOnlyWhenTheAddressIsOnTheClipboard) {
    const auto says = [](const plat::NoticeLayout& l) {
        for (const plat::NoticeLine& line : l.lines)
            if (line.text.find("clipboard") != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(says(plat::LayOutNotice(kFailure, kSubmit, true, 1024, 768)));
    EXPECT_FALSE(says(plat::LayOutNotice(kFailure, kSubmit, false, 1024, 768)));
}

TEST_F(NoticeBox, AnAddressTooLongForTheScreenIsCutAndTheBoxStaysOnIt) {
    const std::string huge = "https://orbalon.example/" + std::string(3000, '7');
    const plat::NoticeLayout l = plat::LayOutNotice("Not opened: " + huge, huge, true, 1024, 400);
    EXPECT_LE(l.height, 400);
    ASSERT_FALSE(l.lines.empty());
    const plat::NoticeLine* last = nullptr;
    for (const plat::NoticeLine& line : l.lines)
        if (line.address) last = &line;
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->text.substr(last->text.size() - 3), "...");
}

// However long the address, the box measures no more of it than it shows; the clipboard gets it all.
// Measuring stops a mebibyte on, far beyond what a box shows and short of the address: a layout
// that measures the rest of the address for every line fails here at once, not after minutes.
TEST_F(NoticeBox, AnAddressOfMegabytesIsMeasuredOnlyAsFarAsTheBoxShowsIt) {
    struct Limit {
        Limit() { plat::headless::LimitMeasuredCharacters(plat::headless::MeasuredCharacters() + (1 << 20)); }
        ~Limit() { plat::headless::LimitMeasuredCharacters(UINT64_MAX); }
    } limit;
    const auto layOut = [](const std::string& address, std::string& shown) {
        const uint64_t before = plat::headless::MeasuredCharacters();
        const plat::NoticeLayout l = plat::LayOutNotice("Not opened: " + address, address, true, 1024, 768);
        for (const plat::NoticeLine& line : l.lines) shown += line.text;
        return plat::headless::MeasuredCharacters() - before;
    };
    const std::string start = "https://orbalon.example/cgi-bin/gameres.pl?g=kxa&e=";
    const std::string huge = start + std::string(4 << 20, '7');
    std::string shownOfFew, shownOfMany;
    const uint64_t few = layOut(start + std::string(5000, '7'), shownOfFew);
    EXPECT_EQ(layOut(huge, shownOfMany), few);
    EXPECT_TRUE(shownOfMany == shownOfFew) << shownOfMany.size() << " characters shown, not " << shownOfFew.size();
    EXPECT_LE(few, 2 * shownOfFew.size());

    testing::internal::CaptureStderr();
    EXPECT_NE(FailToOpen(OpenAsker(), plat::headless::WebOpener::CannotStart, huge), 0u);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(plat::GetClipboardText() == huge);
}

TEST_F(NoticeBox, WrappingBreaksAddressesAfterSeparatorsAndProseBetweenWords) {
    const plat::FontId fixed = Fixed();
    const int advance = WidthOf(fixed, "x");
    // Twenty characters a line: the first line ends after "cgi-bin/", not inside "gameres".
    const auto lines = plat::WrapAddress(fixed, "https://o.example/cgi-bin/gameres.pl?g=kxa", 26 * advance);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_EQ(lines[0], "https://o.example/cgi-bin/");
    const auto words = plat::WrapWords(fixed, "Open this address in your browser", 12 * advance);
    EXPECT_EQ(words, (std::vector<std::string>{"Open this", "address in", "your browser"}));
    const auto broken = plat::WrapWords(fixed, "abcdefghijklmnopqrstuvwxyz", 10 * advance);
    EXPECT_EQ(broken, (std::vector<std::string>{"abcdefghij", "klmnopqrst", "uvwxyz"}));
}

TEST_F(NoticeBox, AFailedOpeningShowsTheBoxOnTheScreenAndTheAddressOnTheClipboard) {
    for (auto opener : {plat::headless::WebOpener::CannotStart, plat::headless::WebOpener::FailsLater}) {
        const plat::Hwnd asker = OpenAsker();
        testing::internal::CaptureStderr();
        const plat::Hwnd box = FailToOpen(asker, opener);
        // The line on the error stream stays as it was.
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orbalon: " + kFailure + "\n");
        ASSERT_NE(box, 0u);
        plat::Rect r;
        ASSERT_TRUE(plat::GetWindowRect(box, r));
        EXPECT_GE(r.left, 0);
        EXPECT_GE(r.top, 0);
        EXPECT_LE(r.right, 1024);
        EXPECT_LE(r.bottom, 768);
        EXPECT_EQ(plat::GetClipboardText(), kSubmit);
        // Drawn: the caption band and the body in their colours.
        const plat::headless::Image shown = plat::headless::Presented(box);
        ASSERT_EQ(shown.width, r.Width());
        EXPECT_NE(shown.Pixel(r.Width() / 2, 5), shown.Pixel(r.Width() / 2, r.Height() / 2));
        // The asking window goes on: it can be drawn and destroyed; the box goes with it.
        plat::DestroyWindow(asker);
        EXPECT_FALSE(plat::IsWindow(box));
    }
}

// A game whose region shows only the right-hand part of its window (the rising-figures games), at
// each zoom step, the region's left edge scaled with the window.
TEST_F(NoticeBox, TheBoxStandsOverTheMiddleOfThePartOfTheWindowThatShows) {
    struct Zoom {
        int width, height, visibleLeft;
    };
    for (const Zoom z : {Zoom{800, 600, 240}, Zoom{640, 480, 192}, Zoom{512, 384, 154}}) {
        SCOPED_TRACE(z.width);
        const plat::Hwnd asker = OpenAsker(100, z.width, z.height);
        ASSERT_TRUE(plat::SetWindowRoundRegion(asker, plat::Rect{z.visibleLeft, 0, z.width, z.height}, z.width / 26,
                                               z.width / 26));
        testing::internal::CaptureStderr();
        const plat::Hwnd box = FailToOpen(asker, plat::headless::WebOpener::CannotStart);
        testing::internal::GetCapturedStderr();
        ASSERT_NE(box, 0u);
        plat::Rect r;
        ASSERT_TRUE(plat::GetWindowRect(box, r));
        EXPECT_NEAR(r.left + r.Width() / 2, 100 + (z.visibleLeft + z.width) / 2, 1);
        EXPECT_NEAR(r.top + r.Height() / 2, 100 + z.height / 2, 1);
        plat::DestroyWindow(asker);
    }
}

TEST_F(NoticeBox, OkOrEnterClosesTheBox) {
    const plat::Hwnd asker = OpenAsker(100);
    testing::internal::CaptureStderr();
    plat::Hwnd box = FailToOpen(asker, plat::headless::WebOpener::CannotStart);
    ASSERT_NE(box, 0u);
    const plat::NoticeLayout l = plat::LayOutNotice(kFailure, kSubmit, true, 1024, 768);
    const int x = (l.ok.left + l.ok.right) / 2, y = (l.ok.top + l.ok.bottom) / 2;
    // A press outside the button and a release on it do nothing.
    plat::headless::MouseMove(box, 5, l.height - 5);
    plat::headless::MouseButton(box, 1, true, 5, l.height - 5);
    plat::headless::MouseButton(box, 1, false, x, y);
    plat::headless::DispatchWaiting();
    EXPECT_TRUE(plat::IsWindow(box));
    plat::headless::MouseMove(box, x, y);
    plat::headless::MouseButton(box, 1, true, x, y);
    plat::headless::MouseButton(box, 1, false, x, y);
    plat::headless::DispatchWaiting();
    EXPECT_FALSE(plat::IsWindow(box));
    EXPECT_EQ(plat::GetFocus(), asker);

    box = FailToOpen(asker, plat::headless::WebOpener::CannotStart);
    ASSERT_NE(box, 0u);
    plat::headless::Key("Return", true);
    plat::headless::Key("Return", false);
    plat::headless::DispatchWaiting();
    EXPECT_FALSE(plat::IsWindow(box));
    testing::internal::GetCapturedStderr();
}

// The scripts that drive the program find the box and its OK by what the read-back says of it.
TEST_F(NoticeBox, TheReadBackShapeIsTheBoxsWindowAndItsOkTakesAClick) {
    const plat::Hwnd asker = OpenAsker(100);
    plat::headless::NoticeBoxShape shape;
    EXPECT_FALSE(plat::headless::NoticeBoxOf(asker, shape));
    testing::internal::CaptureStderr();
    const plat::Hwnd box = FailToOpen(asker, plat::headless::WebOpener::CannotStart);
    testing::internal::GetCapturedStderr();
    ASSERT_NE(box, 0u);
    ASSERT_TRUE(plat::headless::NoticeBoxOf(asker, shape));
    plat::Rect r;
    ASSERT_TRUE(plat::GetWindowRect(box, r));
    EXPECT_EQ(shape.width, r.Width());
    EXPECT_EQ(shape.height, r.Height());
    ClickOk(box, shape);
    EXPECT_FALSE(plat::IsWindow(box));
    EXPECT_FALSE(plat::headless::NoticeBoxOf(asker, shape));
}

// A control of the asking window that the pointer rests on holds the capture to see it leave,
// and the box comes over it: the box takes the click on its OK all the same, new or asked again.
TEST_F(NoticeBox, TheCaptureOfTheWindowUnderTheBoxGoesAndItsOkTakesTheClick) {
    const plat::Hwnd asker = OpenAsker(100);
    testing::internal::CaptureStderr();
    for (const bool again : {false, true}) {
        if (again) {   // the box is up before the capture is taken
            ASSERT_NE(FailToOpen(asker, plat::headless::WebOpener::CannotStart), 0u);
        }
        ASSERT_EQ(plat::SetCapture(asker), 0u);
        const plat::Hwnd box = FailToOpen(asker, plat::headless::WebOpener::CannotStart);
        ASSERT_NE(box, 0u);
        EXPECT_EQ(plat::GetCapture(), 0u);
        plat::headless::NoticeBoxShape shape;
        ASSERT_TRUE(plat::headless::NoticeBoxOf(asker, shape));
        ClickOk(box, shape);
        EXPECT_FALSE(plat::IsWindow(box)) << (again ? "asked again" : "new");
    }
    testing::internal::GetCapturedStderr();
}

// However often a window asks, it has one box: the one there comes to the front and says what
// was asked last.
TEST_F(NoticeBox, AskedAgainTheWindowsOneBoxComesToTheFrontWithTheNewestAddress) {
    const plat::Hwnd asker = OpenAsker(100);
    testing::internal::CaptureStderr();
    const plat::Hwnd box = FailToOpen(asker, plat::headless::WebOpener::CannotStart);
    ASSERT_NE(box, 0u);
    EXPECT_EQ(FailToOpen(asker, plat::headless::WebOpener::CannotStart), box);
    plat::SetFocus(asker);
    const std::string other = "https://orbalon.example/games.html?r=obn&" + std::string(200, 'q');
    EXPECT_EQ(FailToOpen(asker, plat::headless::WebOpener::FailsLater, other), box);
    testing::internal::GetCapturedStderr();
    {
        std::lock_guard<std::mutex> hold(plat::Windows().mutex);
        EXPECT_EQ(plat::Windows().OwnedBy(asker), std::vector<plat::Hwnd>{box});
    }
    EXPECT_TRUE(plat::GetClipboardText() == other);
    const plat::NoticeLayout l = plat::LayOutNotice(FailureFor(other), other, true, 1024, 768);
    plat::Rect r;
    ASSERT_TRUE(plat::GetWindowRect(box, r));
    EXPECT_EQ(r.Height(), l.height);
    EXPECT_EQ(plat::headless::Presented(box).height, l.height);
}

TEST(SdlNoticeBox, TheBoxIsAWindowOfItsOwnThatWaitsForNobody) {
    ASSERT_TRUE(plat::Init(plat::Backend::Sdl));
    plat::WindowDesc desc;
    desc.clientWidth = 200;
    desc.clientHeight = 100;
    const plat::Hwnd asker = plat::CreateWindow(desc);
    plat::ShowWindow(asker, plat::SW_SHOW);
    {
        const ScopedVariable noOpener("PATH", "/nonexistent");   // no opener to be found
        testing::internal::CaptureStderr();
        EXPECT_FALSE(plat::OpenWebPage(kSubmit, asker, kFailure, "Orbalon"));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Orbalon: " + kFailure + "\n");
    const plat::Hwnd box = plat::GetFocus();
    EXPECT_NE(box, asker);
    EXPECT_TRUE(plat::IsWindow(box));
    plat::DestroyWindow(asker);
    EXPECT_FALSE(plat::IsWindow(box));
    plat::Shutdown();
}

} // namespace
