/*
 * Draws the buttons, check boxes, tabs, name field and panel links and gathers them into clips
 * whose frames stand for the states of a control. A picture is painted in layers, back to front,
 * on a canvas, and then flattened on the colour of what lies behind it. Shapes are given as signed
 * distances, negative inside, so max intersects two shapes, min joins them, and the absolute value
 * less a half width leaves a line along an outline. The order of the frames carries their meaning,
 * so it must match the roles in the list of files.
 */
#include "assetgen/ButtonArt.h"

#include <algorithm>
#include <cmath>

#include "assetgen/BallArt.h"
#include "assetgen/Mask.h"
#include "assetgen/PanelArt.h"
#include "assetgen/Shapes.h"
#include "assetgen/TextRenderer.h"

namespace art {

namespace {

struct BodyColours { Rgb top, bottom, border; };

// Pressed has its darker tone at the top, the reverse of the other states, which makes the button
// look sunk.
BodyColours ColoursFor(ButtonState s) {
    switch (s) {
    case ButtonState::Hover: return {{255, 255, 255}, {206, 202, 255}, {92, 86, 222}};
    case ButtonState::Pressed: return {{150, 144, 232}, {208, 206, 255}, {56, 48, 150}};
    case ButtonState::Selected: return {{104, 104, 228}, {44, 40, 160}, {30, 26, 110}};
    default: return {{246, 246, 255}, {180, 176, 246}, {76, 68, 176}};
    }
}

const Rgb kRed{206, 46, 60};
const Rgb kGreen{30, 150, 70};

}  // namespace

// The layers depend on their order: the whole shape in the border colour, a smaller one over it
// that leaves a rim, the gloss on the upper half, then a slanting gleam. A negative shine leaves
// the gleam out; from 0 to 1 it moves from left to right.
void PaintButtonBody(Canvas& c, double x, double y, double w, double h, double radius, ButtonState state,
                     double shine) {
    BodyColours col = ColoursFor(state);
    auto outer = [=](double px, double py) { return RoundRectDist(px, py, x, y, w, h, radius); };
    PaintShape(c, outer, [=](double, double) { return col.border; });
    double in = 1.5;
    auto inner = [=](double px, double py) {
        return RoundRectDist(px, py, x + in, y + in, w - 2 * in, h - 2 * in, std::max(1.0, radius - in));
    };
    PaintShape(c, inner, [=](double, double py) { return Mix(col.top, col.bottom, Clamp01((py - y) / h)); });
    // The glassy upper half.
    double gy = y + in + 1, gh = (h - 2 * in) * 0.48;
    PaintShape(c, [=](double px, double py) {
        return std::max(inner(px, py), RoundRectDist(px, py, x + in + 1, gy, w - 2 * in - 2, gh, std::max(1.0, radius - 2.5)));
    }, [](double, double) { return palette::kWhite; }, state == ButtonState::Pressed ? 0.18 : 0.42);
    if (shine >= 0) {
        // The gleam's centre on the top edge lies one height left of the body at 0 and one height
        // right of it at 1. For 84 by 40, the shines 0.2, 0.5 and 0.8 put it at -7.2, 42 and 91.2;
        // it leans left by 0.6 pixels for each row down.
        double sx = x - h + shine * (w + 2 * h);
        PaintShape(c, [=](double px, double py) {
            double band = std::fabs((px - sx) + (py - y) * 0.6) - h * 0.22;
            return std::max(inner(px, py), band);
        }, [](double, double) { return palette::kWhite; }, 0.5);
    }
}

namespace {

// The first and last columns and the first row that hold ink.
struct InkBox { int left, right, top; };
InkBox FindInk(const Mask& m) {
    // Starts inside out, so that the first inked pixel sets the edges; right is one past the last
    // inked column. Without ink it stays so, and right - left is not positive.
    InkBox box{m.width, 0, m.height};
    for (int y = 0; y < m.height; ++y)
        for (int x = 0; x < m.width; ++x)
            if (m.At(x, y) > 0) {
                box.left = std::min(box.left, x);
                box.right = std::max(box.right, x + 1);
                box.top = std::min(box.top, y);
            }
    return box;
}

}  // namespace

// Splits the text at '|' and centres the lines in the box. Across, a line is centred by its own
// ink; down, by the height of a capital H, so that the shapes of its letters do not move it. dy
// shifts the whole label.
void PaintLabel(Canvas& c, const std::string& text, double x, double y, double w, double h, double size,
                Rgb colour, double dy) {
    const TextRenderer& font = TextRenderer::Get(TextRenderer::Face::Bold);
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t bar; (bar = text.find('|', start)) != std::string::npos; start = bar + 1)
        lines.push_back(text.substr(start, bar - start));
    lines.push_back(text.substr(start));
    double spacing = size > 14 ? 0.6 : 0.4;
    // Lines stand on a common cap height, so words of one size line up from button to button.
    Mask capital = font.Render("H", size);
    // cap.top is the blank space that Render leaves above a capital. It is taken off ly below, so
    // that the top of the capitals, not of the mask, lands on the line's place.
    InkBox cap = FindInk(capital);
    int capHeight = font.RenderTight("H", size).height;
    int lineStep = capHeight + 5;
    // Two lines with capitals 10 high in a button 44 high: the step is 15, the total 25 and top
    // 9.5, so the lines round to rows 10 and 25.
    int total = capHeight + lineStep * int(lines.size() - 1);
    double top = y + (h - total) / 2.0 + dy;
    for (size_t i = 0; i < lines.size(); ++i) {
        Mask line = font.Render(lines[i], size, spacing);
        InkBox ink = FindInk(line);
        // The mask's blank columns on the left come off after centring: 40 columns of ink starting
        // at column 4, in a width of 84, give 22 - 4 = 18.
        int lx = int(std::lround(x + (w - (ink.right - ink.left)) / 2.0)) - ink.left;
        int ly = int(std::lround(top + double(i) * lineStep)) - cap.top;
        // An engraved edge: light under dark words, dark under light ones.
        bool light = colour.r + colour.g + colour.b > 384;
        Rgb edge = light ? palette::kInk : palette::kWhite;
        PaintMask(c, line, lx, ly + (light ? -1 : 1), [edge](int, int) { return edge; }, light ? 0.45 : 0.55);
        PaintMask(c, line, lx, ly, [colour](int, int) { return colour; });
    }
}

// Paints the far half of the ring, the ball, the near half and the moon; this order alone makes
// the ring pass behind the ball. r is a scale, not the ball's radius: the ball has 0.78 r, while
// the ring reaches about 1.7 r from the centre, so the caller must leave room for that. glow, from
// 0 to 1, whitens the ring.
void PaintOrbMark(Canvas& c, double cx, double cy, double r, double glow) {
    // A tilted orbit: its far half behind the ball, its near half in front.
    const double tilt = -0.3, a = r * 1.45, b = r * 0.42;
    // Turns a point into the orbit's own axes: u along the long one, v across it. Rows grow
    // downwards, so v > 0 is the lower half, the near one.
    auto toOrbit = [=](double x, double y, double& u, double& v) {
        double dx = x - cx, dy = y - cy;
        u = dx * std::cos(tilt) + dy * std::sin(tilt);
        v = -dx * std::sin(tilt) + dy * std::cos(tilt);
    };
    auto ring = [=](double x, double y, bool front) {
        double u, v;
        toOrbit(x, y, u, v);
        if ((v > 0) != front) return 1.0;
        // The distance is scaled by the short radius, so the ring has a half width of 0.075 r at
        // the front and back and swells towards its ends, to 0.075 * 1.45 / 0.42, about 0.26 r.
        double d = (std::sqrt((u / a) * (u / a) + (v / b) * (v / b)) - 1.0) * b;
        return std::fabs(d) - r * 0.075;
    };
    Rgb ringColour = Mix(palette::kGold, palette::kWhite, glow * 0.5);
    // The far side is in shade; the shade changes gradually, so the two halves meet without a seam.
    auto shade = [=](double x, double y) {
        double u, v;
        toOrbit(x, y, u, v);
        return Mix(Darken(ringColour, 0.35), ringColour, Smooth(-b, b * 0.6, v));
    };
    PaintShape(c, [=](double x, double y) { return ring(x, y, false); }, shade);
    PaintBall(c, cx, cy, r * 0.78, 3, false);
    PaintShape(c, [=](double x, double y) { return ring(x, y, true); }, shade);
    // A small moon riding the orbit at the upper right.
    double t = -0.55, u = a * std::cos(t), v = b * std::sin(t);
    // Turns the moon's place back from the orbit's axes into the canvas, the inverse of toOrbit.
    // The negative t puts it on the far half, yet it is painted last and so lies over the ring.
    PaintBall(c, cx + u * std::cos(tilt) - v * std::sin(tilt), cy + u * std::sin(tilt) + v * std::cos(tilt),
              r * 0.2, 1, false);
}

namespace {

void PaintIcon(Canvas& c, const std::string& icon, double cx, double cy, double s, double dy) {
    cy += dy;
    auto flat = [](Rgb col) { return [col](double, double) { return col; }; };
    if (icon == "quit") {
        // The first pass lays a pale copy one row lower and the second the icon over it, the same
        // engraved edge as under dark labels; in the other order the pale copy would cover the
        // icon.
        for (double off : {1.0, 0.0})
            PaintShape(c, [=](double x, double y) {
                return std::min(SegmentDist(x, y, {cx - s, cy - s + off}, {cx + s, cy + s + off}, 2.0),
                                SegmentDist(x, y, {cx + s, cy - s + off}, {cx - s, cy + s + off}, 2.0));
            }, flat(off > 0 ? palette::kWhite : kRed), off > 0 ? 0.6 : 1.0);
    } else if (icon == "minimize") {
        for (double off : {1.0, 0.0})
            PaintShape(c, [=](double x, double y) {
                return SegmentDist(x, y, {cx - s, cy + s * 0.6 + off}, {cx + s, cy + s * 0.6 + off}, 2.0);
            }, flat(off > 0 ? palette::kWhite : palette::kText), off > 0 ? 0.6 : 1.0);
    } else if (icon == "zoomin" || icon == "zoomout") {
        // The lens sits up and left of the centre to leave room for the handle. For s 6.5 its
        // radius is about 6.2, and the handle ends 5.2 right of and 10.4 below the centre, within
        // the 22 by 32 body.
        double gx = cx - s * 0.15, gy = cy - s * 0.4, gr = s * 0.95;
        PaintShape(c, [=](double x, double y) { return SegmentDist(x, y, {gx + gr * 0.6, gy + gr * 0.75}, {gx + gr * 1.0, gy + gr * 2.1}, 2.2); },
                   flat(palette::kInk));
        PaintShape(c, [=](double x, double y) { return CircleDist(x, y, gx, gy, gr); }, flat(palette::kInk));
        PaintShape(c, [=](double x, double y) { return CircleDist(x, y, gx, gy, gr - 2); },
                   [=](double, double y) { return Mix(Rgb{255, 255, 255}, Rgb{196, 206, 255}, Clamp01((y - gy + gr) / (2 * gr))); });
        PaintShape(c, [=](double x, double y) {
            double h = SegmentDist(x, y, {gx - gr * 0.5, gy}, {gx + gr * 0.5, gy}, 1.3);
            if (icon == "zoomout") return h;
            return std::min(h, SegmentDist(x, y, {gx, gy - gr * 0.5}, {gx, gy + gr * 0.5}, 1.3));
        }, flat(palette::kText));
    } else if (icon == "check") {
        PaintShape(c, [=](double x, double y) {
            return std::min(SegmentDist(x, y, {cx - s, cy}, {cx - s * 0.3, cy + s * 0.7}, 1.9),
                            SegmentDist(x, y, {cx - s * 0.3, cy + s * 0.7}, {cx + s, cy - s * 0.8}, 1.9));
        }, flat(kGreen));
    } else if (icon == "cross") {
        PaintShape(c, [=](double x, double y) {
            return std::min(SegmentDist(x, y, {cx - s * 0.8, cy - s * 0.8}, {cx + s * 0.8, cy + s * 0.8}, 1.9),
                            SegmentDist(x, y, {cx + s * 0.8, cy - s * 0.8}, {cx - s * 0.8, cy + s * 0.8}, 1.9));
        }, flat(kRed));
    }
}

struct ButtonLook {
    int w, h;
    double radius;
    std::string label;   // a word, two lines split at '|', "?" or empty
    std::string icon;    // drawn left of the label, or alone
    double size;         // font size of the label
    // Clear space left of and above the body: the dialogs place some buttons a few pixels off
    // their neighbours, and the picture brings the body back in line with them. The zoom images
    // at x 773 are narrower than the others, so that they keep clear of the window's outline at
    // 799 also in the zoomed windows.
    int left, top;
};

// index must be below kButtonTemplates; the reference stays good for the whole run. left and top
// even out the rows: SUBMIT at y 435 with 28 and CLOSE at 432 with 31 both show their body at 463,
// and DEFAULT at 387 with 3 meets OK and CANCEL at 390.
const ButtonLook& LookOf(int index) {
    // The dialogs' rows: OK, Cancel and Default at y 390, 390, 387 (keys); Submit, Close and Clear
    // at 435, 432, 435 (best scores); More games and Close at y 435 and 404 (help); OK, Keys and
    // Cancel at x 40, 127 and 230 (options); Yes, More games and No at x 30, 125, 214 (exit).
    static const ButtonLook looks[kButtonTemplates] = {
        {32, 30, 12, "", "quit", 0, 0, 0},              // 0 quit
        {32, 30, 12, "?", "", 19, 0, 0},                // 1 help
        {32, 30, 12, "", "minimize", 0, 0, 0},          // 2 minimise
        {72, 40, 14, "MORE|GAMES", "", 13, 2, 0},       // 3 more games
        {84, 44, 14, "NEW|GAME", "", 14, 0, 0},         // 4 new game
        {96, 34, 14, "MENU", "", 15, 0, 0},             // 5 menu
        {96, 34, 14, "OPTIONS", "", 15, 0, 0},          // 6 options
        {78, 44, 14, "BEST|SCORES", "", 13, 0, 0},      // 7 best scores
        {84, 40, 14, "OK", "check", 16, 0, 0},          // 8 confirm
        {84, 40, 14, "CANCEL", "cross", 13, 0, 0},      // 9 cancel
        {84, 40, 14, "", "", 0, 0, 0},                  // 10 not shown
        {84, 40, 14, "CLEAR", "", 15, 0, 28},           // 11 clear
        {84, 40, 14, "CLOSE", "", 15, 5, 31},           // 12 close
        {84, 40, 14, "SUBMIT", "", 15, 0, 28},          // 13 submit
        {84, 40, 14, "", "", 0, 0, 0},                  // 14 not shown
        {84, 40, 14, "", "", 0, 0, 0},                  // 15 not shown
        {84, 40, 14, "KEYS", "", 15, 8, 0},             // 16 keys
        {22, 32, 10, "", "zoomin", 0, 0, 0},            // 17 zoom in
        {22, 32, 10, "", "zoomout", 0, 0, 0},           // 18 zoom out
        {84, 40, 14, "DEFAULT", "", 14, 0, 3},          // 19 default
    };
    return looks[index];
}

// The picture p with clear space (the key) left of and above it.
Picture Indented(const Picture& p, int left, int top) {
    if (left == 0 && top == 0) return p;
    Picture out(p.width + left, p.height + top);
    for (int y = 0; y < p.height; ++y)
        std::copy(p.At(0, y), p.At(0, y) + 3 * p.width, out.At(left, y + top));
    return out;
}

// Pressing moves the icon and the words down by one pixel while the body stays. A look with
// neither label nor icon leaves a bare body.
Picture ButtonBody(const ButtonLook& s, ButtonState state, double shine) {
    Canvas c(s.w, s.h);
    double dy = state == ButtonState::Pressed ? 1 : 0;
    PaintButtonBody(c, 0, 0, s.w, s.h, s.radius, state, shine);
    double cx = s.w / 2.0, cy = s.h / 2.0;
    if (s.label.empty()) {
        PaintIcon(c, s.icon, cx, cy, 6.5, dy);
    } else if (!s.icon.empty()) {
        const TextRenderer& font = TextRenderer::Get(TextRenderer::Face::Bold);
        int tw = font.RenderTight(s.label, s.size, 0.5).width;
        double iconW = 14, gap = 5, total = iconW + gap + tw;
        // The icon, the gap and the words are centred as one group: with words 23 wide the total
        // is 42, so in a body of 84 the icon starts at 21 and the words at 40.
        double x0 = (s.w - total) / 2;
        PaintIcon(c, s.icon, x0 + iconW / 2, cy, 5.5, dy);
        PaintLabel(c, s.label, x0 + iconW + gap, 0, tw, s.h, s.size, palette::kText, dy);
    } else {
        PaintLabel(c, s.label, 0, 0, s.w, s.h, s.size, palette::kText, dy);
    }
    return Flatten(c, PlainMatte(palette::kWindow));
}

Picture ButtonFrame(const ButtonLook& s, ButtonState state, double shine) {
    return Indented(ButtonBody(s, state, shine), s.left, s.top);
}

}  // namespace

// The hover frames differ in the gleam alone, at 0.2, 0.5 and 0.8, so that it sweeps across when
// they play in turn. Image 4, counted from 0, is the pressed one, shown again as the last frame.
Clip MakeButtonClip(int index) {
    const ButtonLook& s = LookOf(index);
    Clip clip;
    clip.fps = kButtonFps;
    clip.AddFrame(ButtonFrame(s, ButtonState::Normal, -1));
    for (int k = 0; k < 3; ++k) clip.AddFrame(ButtonFrame(s, ButtonState::Hover, 0.2 + 0.3 * k));
    clip.AddFrame(ButtonFrame(s, ButtonState::Pressed, -1));
    clip.RepeatImage(4);
    return clip;
}

namespace {

enum class BoxKind { Square, Round };

Picture CheckFrame(BoxKind kind, bool checked, bool hover) {
    const int size = 24;
    Canvas c(size, size);
    // The body is 23 wide, half a pixel inside the picture, so a radius of 11.5 makes it a circle.
    // The ball drawn in it has a radius below 7, at which PaintBall leaves out the emblem.
    double r = kind == BoxKind::Round ? 11.5 : 6;
    PaintButtonBody(c, 0.5, 0.5, size - 1, size - 1, r, hover ? ButtonState::Hover : ButtonState::Normal);
    if (checked) {
        if (kind == BoxKind::Square) {
            PaintShape(c, [](double x, double y) {
                return std::min(SegmentDist(x, y, {6, 12.5}, {10, 17}, 2.2), SegmentDist(x, y, {10, 17}, {18.5, 6.5}, 2.2));
            }, [](double, double) { return palette::kText; });
        } else {
            PaintBall(c, 12, 12, 6.2, 3);
        }
    }
    return Flatten(c, PlainMatte(palette::kWindow));
}

struct TabLook { int w; std::string name; };
const TabLook kTabs[3] = {{195, "AIM & SHOOT"}, {165, "CLICK & BURST"}, {145, "RISING FIGURES"}};

Picture TabFrame(int tab, bool selected, bool hover) {
    const TabLook& t = kTabs[tab];
    const int h = 30;
    Canvas c(t.w, h);
    ButtonState st = selected ? ButtonState::Selected : hover ? ButtonState::Hover : ButtonState::Normal;
    PaintButtonBody(c, 0, 0, t.w, h, 13, st);
    // Selected wins over hover in the choice of colours, so a hovered selected tab shows the
    // pointer by this faint veil instead.
    if (selected && hover)
        PaintShape(c, [&](double x, double y) { return RoundRectDist(x, y, 2, 2, t.w - 4, h - 4, 11); },
                   [](double, double) { return palette::kWhite; }, 0.12);
    PaintLabel(c, t.name, 0, 0, t.w, h, 14, selected ? palette::kWhite : palette::kText);
    return Flatten(c, PlainMatte(palette::kWindow));
}

}  // namespace

Clip MakeControlClip(int index) {
    Clip clip;
    bool state1 = index % 2 == 1;
    for (bool hover : {false, true}) {
        // The tests rely on the order of the kinds: boxes, skill choices, tabs. The tabs come in
        // pairs, off then on, and the integer division gives both of a pair the same tab: 0, 0, 1,
        // 1, 2, 2.
        if (index <= CHECKBOX_ON) clip.AddFrame(CheckFrame(BoxKind::Square, state1, hover));
        else if (index <= SKILL_CHOICE_ON) clip.AddFrame(CheckFrame(BoxKind::Round, state1, hover));
        else clip.AddFrame(TabFrame((index - HELP_TAB_AIM_OFF) / 2, state1, hover));
    }
    return clip;
}

Clip MakeDefaultCheckboxClip() {
    Clip clip;
    for (bool checked : {false, true}) {
        clip.AddFrame(CheckFrame(BoxKind::Square, checked, false));
        clip.AddFrame(CheckFrame(BoxKind::Square, checked, true));
        // The hover picture was added last, so it is the one repeated, which makes three frames
        // for each state.
        clip.RepeatImage(int(clip.images.size()) - 1);
    }
    return clip;
}

Clip MakeEditClip() {
    const int w = 250, h = 40;
    Clip clip;
    clip.fps = 2;  // the field ticks its caret at this rate
    for (bool hover : {false, true}) {
        Canvas c(w, h);
        // The same two colours as the hover and normal borders in ColoursFor, so that the field
        // matches the buttons.
        Rgb border = hover ? Rgb{92, 86, 222} : Rgb{76, 68, 176};
        PaintShape(c, [&](double x, double y) { return RoundRectDist(x, y, 0, 0, w, h, 12); },
                   [&](double, double) { return border; });
        PaintShape(c, [&](double x, double y) { return RoundRectDist(x, y, 2, 2, w - 4, h - 4, 10); },
                   [&](double, double y) {
                       // A sunken field: shaded at the top, white below.
                       return Mix(Rgb{206, 206, 240}, palette::kWhite, Smooth(2, 12, y));
                   });
        if (hover)
            PaintShape(c, [&](double x, double y) {
                return std::fabs(RoundRectDist(x, y, 2, 2, w - 4, h - 4, 10)) - 1.0;
            }, [](double, double) { return Rgb{170, 166, 255}; }, 0.8);
        clip.AddFrame(Flatten(c, PlainMatte(palette::kWindow)));
    }
    return clip;
}

Clip MakeLinkClip(bool wordmark) {
    if (!wordmark) {
        // Seen through the panel's opening: the panel itself continues inside it.
        // The orbit stays clear of the opening's edges: cut off there, it would show the square.
        Canvas c = PanelCanvas().Crop(kLinkMarkX - kPanelX, kLinkMarkY, kLinkMarkSize, kLinkMarkSize);
        // With r 19 the ring reaches about 32 pixels along its tilted axis, less than the 35 from
        // the centre to the edge of the 70 by 70 picture.
        PaintOrbMark(c, kLinkMarkSize / 2.0, kLinkMarkSize / 2.0, 19);
        return StillClip(Flatten(c, PlainMatte(palette::kPanelTop)));
    }
    Clip clip;
    const int w = 180, h = 44;
    for (bool hover : {false, true}) {
        Canvas c(w, h);
        PaintOrbMark(c, 24, 23, 14, hover ? 1 : 0);
        Mask text = TextRenderer::Get(TextRenderer::Face::Bold).RenderTight("ORBALON", 22, 1.5);
        Rgb top = hover ? Rgb{130, 140, 255} : Rgb{104, 110, 240};
        // The padding of 2 is taken off the position again, so the letters still start at x 52 and
        // stand midway in the height.
        PaintGlossy(c, Pad(text, 2), 52 - 2, (h - text.height) / 2 - 2, top, {34, 30, 150}, palette::kInk, 1.4);
        clip.AddFrame(Flatten(c, PlainMatte(palette::kPanelBottom)));
    }
    return clip;
}

}  // namespace art
