# bench_storage: the envelope's buffer cipher and a whole best-scores table saved and loaded.
add_executable(bench_storage ${CMAKE_CURRENT_LIST_DIR}/storage_bench.cpp)
target_link_libraries(bench_storage PRIVATE storage benchmark::benchmark)
