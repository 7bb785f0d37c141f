# bench_storage: the envelope's buffer cipher, a whole best-scores table saved and loaded, and one save
# of it beside the program, on the disk the program keeps its files on.
add_executable(bench_storage ${CMAKE_CURRENT_LIST_DIR}/storage_bench.cpp)
target_link_libraries(bench_storage PRIVATE storage benchmark::benchmark)
