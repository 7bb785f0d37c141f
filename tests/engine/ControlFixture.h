// Controls in engine windows on the headless backend: a window that records the events of its
// controls, clip files written to a folder of the test's own, and typed or clicked input.
#pragma once
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "ClipWriter.h"
#include "WindowFixture.h"
#include "engine/OButton.h"
#include "engine/OCheckbox.h"
#include "engine/OEdit.h"
#include "engine/Ocontrol.h"
#include "engine/Otext.h"
#include "platform/Font.h"
#include "platform/MessageQueue.h"

struct ControlEventRecord {
    OControl* source;
    int code;
};

// Records every event its top-level controls report; a test may act on them as a handler would.
class EventWindow : public OWindow {
public:
    using OWindow::OWindow;
    void ControlEvent(OControl* control, int code) override {
        events.push_back({control, code});
        if (onEvent) onEvent(control, code);
    }
    // The codes reported since the last call, in order.
    std::vector<int> TakeCodes() {
        std::vector<int> codes;
        for (const ControlEventRecord& e : events) codes.push_back(e.code);
        events.clear();
        return codes;
    }

    std::vector<ControlEventRecord> events;
    std::function<void(OControl*, int)> onEvent;
};

class ControlTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        char dir[] = "/tmp/orbalon-controls-XXXXXX";
        ASSERT_NE(mkdtemp(dir), nullptr);
        folder = dir;
        LockEngine();  // controls are used under the engine lock, as the window procedure holds it
    }
    void TearDown() override {
        UnlockEngine();
        WindowTest::TearDown();
        std::filesystem::remove_all(folder);
    }

    EventWindow* NewEventWindow(int width = 300, int height = 200) {
        gWindowTemplate.clientWidth = width;
        gWindowTemplate.clientHeight = height;
        gWindowTemplate.backColor = 0;
        EventWindow* w = new EventWindow(nullptr);
        EXPECT_EQ(w->createFailed, 0);
        w->Start();
        Pump();
        return w;
    }

    // Writes the clip to a file of the test's folder and returns its absolute path.
    std::string ClipFile(const std::string& name, const TestClip& clip) {
        std::string path = folder + "/" + name;
        std::ofstream(path, std::ios::binary) << WriteClip(clip);
        return path;
    }
    // A button clip of n frames of size w x h, frame i filled with colours[i].
    std::string LooksClip(const std::string& name, const std::vector<uint32_t>& colours, int w = 80,
                          int h = 30) {
        TestClip clip;
        clip.fps = 10;
        for (size_t i = 0; i < colours.size(); ++i) {
            clip.images.push_back(SolidImage(w, h, colours[i]));
            TestFrame frame;
            frame.image = int16_t(i);
            clip.frames.push_back(frame);
        }
        return ClipFile(name, clip);
    }

    // Width of one character of the label font (the headless metrics are exact).
    static int Advance(int fontHeight = 20) { return plat::headless::FontAdvance(fontHeight); }

    // Input through the platform, as the desktop would deliver it.
    void Press(const std::string& key) {
        plat::headless::Key(key, true);
        Pump();
    }
    void Release(const std::string& key) {
        plat::headless::Key(key, false);
        Pump();
    }
    void Tap(const std::string& key) {
        Press(key);
        Release(key);
    }
    void MoveMouse(OWindow* w, int x, int y) {
        plat::headless::MouseMove(w->hwnd, x, y);
        Pump();
    }
    // The pointer arrives in two moves, as a real one does, and clicks where it stopped.
    void Click(OWindow* w, int x, int y) {
        MoveMouse(w, x - 1, y);
        MoveMouse(w, x, y);
        plat::headless::MouseButton(w->hwnd, 1, true, x, y);
        Pump();
        plat::headless::MouseButton(w->hwnd, 1, false, x, y);
        Pump();
    }
    void Type(const std::string& text) {
        plat::headless::TypeText(text);
        Pump();
    }

    std::string folder;
};
