# bench_compose: whole frames of an engine window with 300 ball sprites, 60 of them moving, 1:1 and
# zoomed to 640 x 480, on the headless backend.
add_executable(bench_compose ${CMAKE_CURRENT_LIST_DIR}/ComposeBench.cpp)
target_link_libraries(bench_compose PRIVATE engine benchmark::benchmark)
