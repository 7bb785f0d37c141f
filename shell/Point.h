// A position in logical pixels: way points and cell positions of the games.
#pragma once

struct Point {
    double x = 0;
    double y = 0;
};
