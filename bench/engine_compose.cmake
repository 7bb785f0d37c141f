# bench_compose: frames of an engine window with 300 ball sprites, 60 of them moving, 1:1 and
# zoomed to 640 x 480, and with 25 to 2000 balls, none to all moving, and thin bars moving over none
# to 60 columns, each step composed from its dirty rectangles beside a whole redraw of the same
# step, on the headless backend; it ends with the table of ratios (run it with
# --benchmark_repetitions for medians).
add_executable(bench_compose ${CMAKE_CURRENT_LIST_DIR}/ComposeBench.cpp)
target_link_libraries(bench_compose PRIVATE engine benchmark::benchmark)
