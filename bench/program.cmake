# bench_program_watch: the helper of bench/program-measure that watches an X screen while the real
# program starts (first window, first content, black windows).
find_package(X11 REQUIRED)
add_executable(bench_program_watch ${CMAKE_CURRENT_LIST_DIR}/ProgramWatch.cpp)
target_link_libraries(bench_program_watch PRIVATE X11::X11)
# bench_wake_floor: what a thread waking 50 times a second costs here, printed beside the idle figures.
add_executable(bench_wake_floor ${CMAKE_CURRENT_LIST_DIR}/WakeFloor.cpp)
