# fuzz_storage: arbitrary bytes as a data file, read through the envelope and as the best-scores table.
add_executable(fuzz_storage ${CMAKE_CURRENT_LIST_DIR}/storage_fuzz.cpp)
target_link_libraries(fuzz_storage PRIVATE storage)
target_link_options(fuzz_storage PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_storage PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
