# bench_program_watch: the helper of bench/program-measure that watches an X screen while the real
# program starts (first window, first content, black windows).
find_package(X11 REQUIRED)
add_executable(bench_program_watch ${CMAKE_CURRENT_LIST_DIR}/ProgramWatch.cpp)
target_link_libraries(bench_program_watch PRIVATE X11::X11)
