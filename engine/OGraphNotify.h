// One repaint record of a window: a graph shown at, or gone from, an area.
#pragma once
#include <cstdint>
#include "engine/ORect.h"

class OGraph;

struct OGraphNotify {
    OGraph* owner = nullptr;   // the top-level graph the request came through; may be null
    int32_t order = 0;         // the owner's order at the time of the request: the drawing tie-break
    OGraph* graph = nullptr;   // the graph whose area changed
    ORect area;                // in whole logical pixels
    double z = 0;              // the graph's window z then; larger z is drawn first
    uint8_t hidden = 0;        // 1: gone from area; 0: shown at area
};

// Back to front: larger z first, then the earlier-attached owner.
bool DrawOrderLess(const OGraphNotify& a, const OGraphNotify& b);
