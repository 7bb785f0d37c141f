// The frames of the ball clips ("clp\Balls\ball%d.clp"), as every game family animates them: the
// ball grows from a dot in frame 0 to its full size in frame 9 and rests there.
#pragma once
#include <cstdint>

constexpr int32_t BALL_FIRST_FRAME = 0;
constexpr int32_t BALL_APPEAR_END_FRAME = 9;
constexpr int32_t BALL_REST_FRAME = 9;
constexpr int32_t BALL_ANIMATION_FPS = 20;
