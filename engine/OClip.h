// The animated sprite: an ordered list of frames of which the current one is drawn, stepping at
// its own rate and running the commands of each frame it shows.
#pragma once
#include <cstdint>
#include <vector>
#include "engine/OGraph.h"

enum OClipCommand : int32_t {
    CLIP_CMD_STOP = 1,       // stop the clip
    CLIP_CMD_RELEASE = 2,    // release the clip; the rest of the list is not read
    CLIP_CMD_GOTO = 3,       // argument n: the next frame becomes n
    CLIP_CMD_GOTO_STOP = 4,  // argument n: go on to frame n and stop there
};

class OClip : public OGraph {
public:
    OClip();

    ~OClip() override;                                                  // slot 0
    void ReleaseContent() override;                                     // slot 1
    void SetKeep(bool keep) override;                                   // slot 2
    void SetParent(OGraph* parent) override;                            // slot 3
    void SetWindow(OWindow* window) override;                           // slot 4
    OGraph* Clone() override;                                           // slot 5
    bool MoveTo(double x, double y, double z) override;                 // slot 7
    bool FollowParent(double dx, double dy, double dz) override;        // slot 9
    bool LoadFile(const char* path) override;                           // slot 10
    bool ReadStream(std::istream& stream, int32_t size) override;       // slot 11
    void Tick(uint32_t now) override;                                   // slot 13
    void Draw(ORect& area) override;                                    // slot 14
    void SetVisible(bool visible) override;                             // slot 15
    void SetTransparency(int32_t t) override;                           // slot 16
    void RequestRepaint(OGraph* source, bool hide, ORect& area) override; // slot 17
    virtual void AddFrame(OGraph* g);                                   // slot 18
    virtual void RemoveFrame(OGraph* g);                                // slot 19

    // Shows frame n now, or makes it the next frame. A frame command may release the clip:
    // the result is false when the clip is gone, and the caller must not touch it again.
    bool ShowFrame(int32_t n, bool now);
    void Stop();
    void StopAtFrame(int32_t n);
    // Runs the commands of the current frame; false when they released the clip for good.
    bool RunFrameCommands();
    bool CopyFrom(const OClip* source);
    // Takes the clip file that `loaded` read and holds unchanged, without reading it again: the
    // frame rate, and a clone of each frame in its place with its commands, sharing its pixels.
    // As after a read, the clip owns its frames; `loaded` may be released first.
    bool ReadFrom(const OClip* loaded);

    // Frame i when it is a valid index and still a live frame of this clip, else null.
    OGraph* FrameAt(int32_t i) const;

    uint32_t lastTickTime = 0;
    uint32_t lastFrameTime = 0;
    std::vector<OGraph*> frames;
    std::vector<uint64_t> frameSerials;  // the serial of each frame, checked with it
    int32_t currentFrame = 0;
    int32_t nextFrame = -1;
    std::vector<int32_t> pendingCommands;
    int32_t frameCount = 0;
    uint8_t stopped = 0;
    int32_t fps = 0;

protected:
    // Appends g as the clip's last frame; showFirstOnly hides every frame but the first.
    void AppendFrame(OGraph* g, bool showFirstOnly);
    // Calls fn on every live frame, walking by index: a call may take frames out of the list or
    // release the clip itself. False when the clip is gone afterwards.
    template <class F>
    bool EachFrame(F fn);
};

template <class F>
bool OClip::EachFrame(F fn) {
    const uint64_t me = serial;
    for (size_t i = 0; i < frames.size();) {
        OGraph* entry = frames[i];
        if (OGraph* f = FrameAt(int32_t(i))) fn(f);
        if (!IsGraphAlive(this, me)) return false;
        // A frame that left the list moved the next one to this index.
        if (i < frames.size() && frames[i] == entry) ++i;
    }
    return true;
}

// Whether a period of 1000 / rate ms has passed between since and now. A since in the future
// (taken after a pass read its now) has not passed yet, rather than wrapping to a huge time.
bool PeriodElapsed(uint32_t now, uint32_t since, int32_t rate);
