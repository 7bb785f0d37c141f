// The base of everything the engine draws: a node in a tree of graphs that ends at a window.
#pragma once
#include <cstdint>
#include <istream>
#include <unordered_set>
#include <vector>
#include "engine/ORect.h"

class OWindow;

enum OGraphState : uint32_t {
    GRAPH_STATE_DYING = 2,      // Release is destroying the graph
    GRAPH_STATE_ANCHORING = 4,  // ApplyAnchors is running
};

enum OGraphAnchor : uint8_t {
    ANCHOR_LEFT = 1,
    ANCHOR_RIGHT = 2,
    ANCHOR_TOP = 4,
    ANCHOR_BOTTOM = 8,
};

class OGraph;

// Every graph that exists. A freed address is soon handed to a new graph, so a stored pointer is
// checked together with its serial where there is one (the two-argument IsGraphAlive).
extern std::unordered_set<const void*> gLiveGraphs;

// Membership of a bare pointer in gLiveGraphs (a hash lookup).
bool IsGraphAlive(const void* p);
// True only when p is alive and is still the graph that had this serial number. The serial names
// a slot that outlives its graph, so this check costs no lookup: links use it on every step.
bool IsGraphAlive(const void* p, uint64_t serial);

class OGraph {
public:
    OGraph();
    OGraph(const OGraph&) = delete;
    OGraph& operator=(const OGraph&) = delete;

    virtual ~OGraph();                                                  // slot 0
    virtual void ReleaseContent();                                      // slot 1
    virtual void SetKeep(bool keep);                                    // slot 2
    virtual void SetParent(OGraph* parent);                             // slot 3
    virtual void SetWindow(OWindow* window);                            // slot 4
    virtual OGraph* Clone();                                            // slot 5
    virtual bool MoveBy(double dx, double dy, double dz);               // slot 6
    virtual bool MoveTo(double x, double y, double z);                  // slot 7
    virtual bool SetSize(double width, double height, double depth);    // slot 8
    virtual bool FollowParent(double dx, double dy, double dz);         // slot 9
    virtual bool LoadFile(const char* path);                            // slot 10
    virtual bool ReadStream(std::istream& stream, int32_t size);        // slot 11
    virtual bool ReservedQuery();                                       // slot 12
    virtual void Tick(uint32_t now);                                    // slot 13
    virtual void Draw(ORect& area);                                     // slot 14
    virtual void SetVisible(bool visible);                              // slot 15
    virtual void SetTransparency(int32_t t);                            // slot 16
    virtual void RequestRepaint(OGraph* source, bool hide, ORect& area); // slot 17

    // The only way a graph ends: kept and shared graphs survive it.
    void Release();
    // The parent field as it stands (may be null or stale: test it with LiveParent or IsGraphAlive).
    OGraph* GetParent() const { return parent; }
    void SetVelocity(double vx, double vy, double vz);
    // Adds the relative position of this graph and of each live ancestor.
    void AccumulatePosition(double& ax, double& ay, double& az) const;
    // Makes this graph a sharer of the source's content; every Clone uses it.
    bool CopyFrom(const OGraph* source);
    void ApplyAnchors();
    // Intersects the area with the rounded bounds of this graph, its ancestors and the window.
    void ClipToBounds(ORect& area);

    uint64_t Serial() const { return serial; }
    // The stored links, followed only while they still name the object they were set to.
    OGraph* LiveParent() const;
    OGraph* LiveMaster() const;
    OWindow* LiveWindow() const;

    uint8_t keep = 0;
    OWindow* window = nullptr;
    OGraph* parent = nullptr;
    uint32_t lastTick = 0;
    int32_t order = 0;
    int32_t shareCount = 0;
    std::vector<int32_t> commands;
    uint32_t state = 0;
    uint8_t anchor = 0;
    double absX = 0, absY = 0, absZ = 0;
    double x = 0, y = 0, z = 0;
    double width = 0, height = 0, depth = 0;
    double velX = 0, velY = 0, velZ = 0;
    uint8_t visible = 1;
    int32_t transparency = 0;
    int32_t id = 0;
    OGraph* master = nullptr;
    // An area of the window (logical units) where neither this graph nor its frames are drawn:
    // something of the window stands in front of them there. Empty: none.
    ORect hiddenArea;

    // Serial numbers of this graph and of the objects behind the stored links.
    const uint64_t serial;
    uint64_t windowSerial = 0;
    uint64_t parentSerial = 0;
    uint64_t masterSerial = 0;

    // Stores the link with the serial number that proves it later.
    void LinkParent(OGraph* p);
    void LinkWindow(OWindow* w);
    void LinkMaster(OGraph* m);

protected:
    // Whether moving the window position to (ax, ay, az) changes its rounded value by a pixel or
    // more on any axis: only such a move needs a repaint.
    bool ChangesRoundedPosition(double ax, double ay, double az) const;};
