# bench_program_watch: the helper of bench/program-measure that watches an X screen while the real
# program starts (first window, first content, black windows).
find_package(X11 REQUIRED)
add_executable(bench_program_watch ${CMAKE_CURRENT_LIST_DIR}/ProgramWatch.cpp)
target_link_libraries(bench_program_watch PRIVATE X11::X11)
# bench_start_floor: a bare SDL2 program that opens one window and fills it, started beside the
# program by bench/program-measure (the floor of its first content and memory).
find_package(SDL2 REQUIRED)
add_executable(bench_start_floor ${CMAKE_CURRENT_LIST_DIR}/StartFloor.cpp)
target_link_libraries(bench_start_floor PRIVATE SDL2::SDL2)
