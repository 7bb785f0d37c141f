# bench_blit: the 24-bit keyed blender on 32 x 32 balls covering an 800 x 600 frame, through the
# ball's opaque runs and testing each pixel, beside SDL's plain and run-length colour-keyed blits
# doing the same work (the only SDL use outside platform/: it is the yardstick).
find_package(SDL2 REQUIRED)
add_executable(bench_blit ${CMAKE_CURRENT_LIST_DIR}/BlitBench.cpp)
target_link_libraries(bench_blit PRIVATE engine SDL2::SDL2 benchmark::benchmark)
