# bench_notice: a web page that could not be opened, told in its box on the headless backend, for
# addresses of ten to four million characters.
add_executable(bench_notice ${CMAKE_CURRENT_LIST_DIR}/NoticeBench.cpp)
target_link_libraries(bench_notice PRIVATE platform benchmark::benchmark)
