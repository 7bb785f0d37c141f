#include "platform/internal/NoticeBox.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>
#include "platform/Headless.h"
#include "platform/MessageQueue.h"
#include "platform/Pixels.h"
#include "platform/Platform.h"
#include "platform/Shell.h"
#include "platform/internal/WindowTable.h"

namespace plat {
namespace {

// Colours (0x00BBGGRR) in the program's own lavender and ink.
constexpr uint32_t kBack = 0xFFF0F0;
constexpr uint32_t kInk = 0x5C1A1C;
constexpr uint32_t kBand = 0x9C363E;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kButton = 0xF6B8BA;
constexpr uint32_t kButtonPressed = 0xE2888E;

constexpr int kPad = 16;              // inside the box
constexpr int kScreenMargin = 8;      // kept free around it on the screen
constexpr int kParagraphGap = 8;
constexpr int kButtonWidth = 88, kButtonHeight = 28;
const char kClipboardHint[] = "The address is also on the clipboard: paste it into your browser.";
const char kCut[] = "...";

// The box's faces for as long as it is laid out or drawn (the layer caches them).
struct Fonts {
    FontId prose = CreateFont(FontRequest{"Arial", 16});
    FontId fixed = CreateFont(FontRequest{"Courier New", 16});   // the address: every character plain
    FontId bold = CreateFont(FontRequest{"Arial", 16, 0, 700});
    Fonts() = default;
    Fonts(const Fonts&) = delete;
    Fonts& operator=(const Fonts&) = delete;
    ~Fonts() {
        DeleteFont(prose);
        DeleteFont(fixed);
        DeleteFont(bold);
    }
};

int Width(FontId font, const std::string& text) {
    int cx = 0, cy = 0;
    GetTextExtent(font, text.data(), static_cast<int>(text.size()), cx, cy);
    return cx;
}

int LineHeight(FontId font) {
    int cx = 0, cy = 0;
    GetTextExtent(font, "X", 1, cx, cy);
    return std::max(cy, 1);
}

int Advance(FontId font, char c) {
    int cx = 0, cy = 0;
    GetTextExtent(font, &c, 1, cx, cy);
    return cx;
}

// How many characters of text from at on (at least one) fit in width. An extent is the sum of
// the advances, so each character is measured once, and none beyond the first that does not fit.
size_t FittingLength(FontId font, const std::string& text, size_t at, int width) {
    size_t n = 0;
    for (int used = 0; at + n < text.size(); ++n) {
        used += Advance(font, text[at + n]);
        if (used > width) break;
    }
    return std::max<size_t>(n, 1);
}

// The lead of the box: the text without the address that ends it.
std::string LeadOf(const std::string& text, const std::string& address) {
    size_t end = text.size();
    if (!address.empty() && end >= address.size() && text.compare(end - address.size(), address.size(), address) == 0)
        end -= address.size();
    while (end > 0 && text[end - 1] == ' ') --end;
    return text.substr(0, end);
}

struct Box {
    std::string text, caption, address;   // what it was asked to say
    NoticeLayout layout;
    int stride = 0;
    std::vector<uint8_t> pixels;   // bottom-up rows
    bool pressed = false;
};

void Fill(Box& box, const Rect& r, uint32_t color) {
    const uint8_t bgr[3] = {static_cast<uint8_t>(color >> 16), static_cast<uint8_t>(color >> 8),
                            static_cast<uint8_t>(color)};
    for (int y = std::max(r.top, 0); y < std::min(r.bottom, box.layout.height); ++y) {
        uint8_t* row = box.pixels.data() + static_cast<size_t>(box.layout.height - 1 - y) * box.stride;
        for (int x = std::max(r.left, 0); x < std::min(r.right, box.layout.width); ++x)
            std::memcpy(row + x * 3, bgr, 3);
    }
}

void Frame(Box& box, const Rect& r, uint32_t color) {
    Fill(box, Rect{r.left, r.top, r.right, r.top + 1}, color);
    Fill(box, Rect{r.left, r.bottom - 1, r.right, r.bottom}, color);
    Fill(box, Rect{r.left, r.top, r.left + 1, r.bottom}, color);
    Fill(box, Rect{r.right - 1, r.top, r.right, r.bottom}, color);
}

void Write(Box& box, FontId font, int x, int y, const std::string& text, uint32_t color) {
    PixelTarget target{box.pixels.data(), box.layout.width, box.layout.height, box.stride, true};
    DrawText(font, target, x, y, text.data(), static_cast<int>(text.size()), color, false, 0,
             Rect{0, 0, box.layout.width, box.layout.height});
}

void Draw(Hwnd hwnd, Box& box) {
    const NoticeLayout& l = box.layout;
    const Fonts fonts;
    const FontId bold = fonts.bold;
    Fill(box, Rect{0, 0, l.width, l.height}, kBack);
    Fill(box, Rect{0, 0, l.width, kNoticeCaptionHeight}, kBand);
    Write(box, bold, kPad, (kNoticeCaptionHeight - LineHeight(bold)) / 2, box.caption, kWhite);
    for (const NoticeLine& line : l.lines)
        Write(box, line.address ? fonts.fixed : fonts.prose, kPad, line.y, line.text, kInk);
    Fill(box, l.ok, box.pressed ? kButtonPressed : kButton);
    Frame(box, l.ok, kInk);
    const std::string ok = "OK";
    Write(box, bold, l.ok.left + (l.ok.Width() - Width(bold, ok)) / 2, l.ok.top + (l.ok.Height() - LineHeight(bold)) / 2,
          ok, kInk);
    Frame(box, Rect{0, 0, l.width, l.height}, kInk);
    const Rect all{0, 0, l.width, l.height};
    PresentPixels(hwnd, box.pixels.data(), l.width, l.height, box.stride, &all, 1);
}

bool InButton(const Box& box, LParam point) {
    const int x = PointParamX(point), y = PointParamY(point);
    const Rect& r = box.layout.ok;
    return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
}

LResult BoxProc(Hwnd hwnd, uint32_t message, WParam wParam, LParam lParam) {
    Box* box = static_cast<Box*>(GetWindowUserData(hwnd));
    if (!box) return DefWindowProc(hwnd, message, wParam, lParam);
    switch (message) {
    case WM_NCHITTEST: {
        // The caption band moves the box.
        int x = PointParamX(lParam), y = PointParamY(lParam);
        ScreenToClient(hwnd, x, y);
        return y < kNoticeCaptionHeight ? HTCAPTION : HTCLIENT;
    }
    case WM_LBUTTONDOWN:
        if (InButton(*box, lParam)) {
            box->pressed = true;
            SetCapture(hwnd);
            Draw(hwnd, *box);
        }
        return 0;
    case WM_LBUTTONUP:
        if (box->pressed) {
            box->pressed = false;
            ReleaseCapture();
            if (InButton(*box, lParam)) {
                DestroyWindow(hwnd);
                return 0;
            }
            Draw(hwnd, *box);
        }
        return 0;
    case WM_KEYDOWN:
        if (wParam == VK_RETURN || wParam == VK_ESCAPE || wParam == VK_SPACE) DestroyWindow(hwnd);
        return 0;
    case WM_DESTROY:
        SetWindowUserData(hwnd, nullptr);
        delete box;
        return 0;
    default:
        return DefWindowProc(hwnd, message, wParam, lParam);
    }
}

// The notice box the window owns (or the one without an owner), 0 when there is none.
Hwnd BoxOf(Hwnd owner) {
    std::lock_guard<std::mutex> hold(Windows().mutex);
    for (const Hwnd hwnd : Windows().OwnedBy(owner)) {
        const auto w = Windows().Find(hwnd);
        if (w->proc == &BoxProc && w->userData && !w->destroying)
            return hwnd;
    }
    return 0;
}

} // namespace

std::vector<std::string> WrapWords(FontId font, const std::string& text, int width) {
    std::vector<std::string> lines;
    std::string line;
    size_t at = 0;
    while (at < text.size()) {
        const size_t end = std::min(text.find(' ', at), text.size());
        std::string word = text.substr(at, end - at);
        at = end + 1;
        if (word.empty()) continue;
        const std::string joined = line.empty() ? word : line + " " + word;
        if (Width(font, joined) <= width) {
            line = joined;
            continue;
        }
        if (!line.empty()) lines.push_back(line);
        // A word wider than a line is broken where the line is full.
        size_t from = 0;
        for (size_t n; (n = FittingLength(font, word, from, width)) < word.size() - from; from += n)
            lines.push_back(word.substr(from, n));
        line = word.substr(from);
    }
    if (!line.empty()) lines.push_back(line);
    return lines;
}

std::vector<std::string> WrapAddress(FontId font, const std::string& address, int width, size_t maxLines) {
    std::vector<std::string> lines;
    for (size_t at = 0; at < address.size() && lines.size() < maxLines;) {
        size_t n = FittingLength(font, address, at, width);
        // Not the last line: after a separator in its last third, if there is one.
        const size_t later = n * 2 / 3;
        const size_t separator = at + n < address.size()
                                     ? std::string_view(address).substr(at + later, n - later).find_last_of("/?&=.")
                                     : std::string_view::npos;
        if (separator != std::string_view::npos) n = later + separator + 1;
        lines.push_back(address.substr(at, n));
        at += n;
    }
    return lines;
}

NoticeLayout LayOutNotice(const std::string& text, const std::string& address, bool onClipboard, int screenWidth,
                          int screenHeight) {
    NoticeLayout l;
    l.width = std::max(std::min(kNoticeWidth, screenWidth - 2 * kScreenMargin), 4 * kPad);
    const int lineWidth = l.width - 2 * kPad;
    const Fonts fonts;
    const FontId prose = fonts.prose, fixed = fonts.fixed;
    const int proseLine = LineHeight(prose), fixedLine = LineHeight(fixed);
    const std::vector<std::string> lead = WrapWords(prose, LeadOf(text, address), lineWidth);
    const std::vector<std::string> hint =
        onClipboard && !address.empty() ? WrapWords(prose, kClipboardHint, lineWidth) : std::vector<std::string>();

    // Address lines that would make the box taller than the screen are left out: they are not even
    // laid out, however long the address.
    const auto heightWith = [&](size_t addressLines) {
        int h = kNoticeCaptionHeight + kPad + static_cast<int>(lead.size()) * proseLine;
        if (addressLines) h += kParagraphGap + static_cast<int>(addressLines) * fixedLine;
        if (!hint.empty()) h += kParagraphGap + static_cast<int>(hint.size()) * proseLine;
        return h + kPad + kButtonHeight + kPad;
    };
    const int tallest = screenHeight - 2 * kScreenMargin;
    size_t room = 1;
    while (heightWith(room + 1) <= tallest) ++room;
    std::vector<std::string> where = WrapAddress(fixed, address, lineWidth, room);
    size_t shown = 0;
    for (const std::string& line : where) shown += line.size();
    if (shown < address.size()) {
        std::string& last = where.back();
        int width = Width(fixed, last) + Width(fixed, kCut);
        while (!last.empty() && width > lineWidth) {
            width -= Advance(fixed, last.back());
            last.pop_back();
        }
        last += kCut;
    }

    int y = kNoticeCaptionHeight + kPad;
    const auto add = [&](const std::vector<std::string>& lines, bool isAddress, int height) {
        if (lines.empty()) return;
        if (!l.lines.empty()) y += kParagraphGap;
        for (const std::string& line : lines) {
            l.lines.push_back(NoticeLine{line, isAddress, y});
            y += height;
        }
    };
    add(lead, false, proseLine);
    add(where, true, fixedLine);
    add(hint, false, proseLine);
    y += kPad;
    l.ok = Rect{(l.width - kButtonWidth) / 2, y, (l.width + kButtonWidth) / 2, y + kButtonHeight};
    l.height = l.ok.bottom + kPad;
    return l;
}

Hwnd OpenNoticeBox(Hwnd owner, const std::string& text, const std::string& caption, const std::string& address) {
    if (!IsWindowThread())
        return 0;
    if (!IsWindow(owner))
        owner = 0;
    // The box comes where the pointer may rest on a control that holds the capture to see the
    // pointer leave (the owner's MORE GAMES lies under the box's OK): the capture goes, as when a
    // desktop's message box cancels its owner's mode, and the box hears the pointer.
    ReleaseCapture();
    int screenWidth = 0, screenHeight = 0;
    GetScreenSize(screenWidth, screenHeight);
    // The address goes onto the clipboard first, so that the box says so only when it is there.
    const bool onClipboard = !address.empty() && SetClipboardText(address);
    const auto fill = [&](Box& box) {
        box.text = text;
        box.caption = caption;
        box.address = address;
        box.layout = LayOutNotice(text, address, onClipboard, screenWidth, screenHeight);
        box.stride = DibStride(box.layout.width, 24);
        box.pixels.assign(static_cast<size_t>(box.stride) * box.layout.height, 0);
    };
    // Over the middle of the part of the asking window that shows, wholly on the screen.
    const auto place = [&](const NoticeLayout& l, int& x, int& y) {
        Rect over{0, 0, screenWidth, screenHeight};
        if (const auto w = LookupWindow(owner)) {
            std::lock_guard<std::mutex> hold(Windows().mutex);
            over = w->RegionOnScreen();
        }
        x = std::clamp(over.left + (over.Width() - l.width) / 2, 0, std::max(screenWidth - l.width, 0));
        y = std::clamp(over.top + (over.Height() - l.height) / 2, 0, std::max(screenHeight - l.height, 0));
    };

    // One box for a window: asked again, the box there says the newest text and comes to the front.
    if (const Hwnd shown = BoxOf(owner)) {
        Box* box = static_cast<Box*>(GetWindowUserData(shown));
        if (box->text != text || box->caption != caption || box->address != address) {
            fill(*box);
            int x, y;
            place(box->layout, x, y);
            SetWindowText(shown, caption);
            SetWindowPos(shown, x, y, box->layout.width, box->layout.height, SWP_NOZORDER);
            Draw(shown, *box);
        }
        SetFocus(shown);
        return shown;
    }

    auto box = std::make_unique<Box>();
    fill(*box);
    const NoticeLayout& l = box->layout;
    WindowDesc desc;
    desc.title = caption;
    desc.clientWidth = l.width;
    desc.clientHeight = l.height;
    place(l, desc.x, desc.y);
    desc.owner = owner;
    desc.backColor = kBack;
    desc.proc = &BoxProc;
    const Hwnd hwnd = CreateWindow(desc);
    if (!hwnd)
        return 0;
    Draw(hwnd, *box);
    SetWindowUserData(hwnd, box.release());
    ShowWindow(hwnd, SW_SHOW);
    return hwnd;
}

bool headless::NoticeBoxOf(Hwnd owner, NoticeBoxShape& shape) {
    const Hwnd shown = BoxOf(owner);
    if (!shown)
        return false;
    const NoticeLayout& l = static_cast<const plat::Box*>(GetWindowUserData(shown))->layout;
    shape = NoticeBoxShape{l.width, l.height, (l.ok.left + l.ok.right) / 2, (l.ok.top + l.ok.bottom) / 2};
    return true;
}

} // namespace plat
