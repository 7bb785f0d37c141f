# fuzz_table_text: arbitrary bytes as the best-scores table's text (table.dat), read alone, with no game window and no file.
add_executable(fuzz_table_text ${CMAKE_CURRENT_LIST_DIR}/TableTextFuzz.cpp)
target_link_libraries(fuzz_table_text PRIVATE storage)
target_link_options(fuzz_table_text PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_table_text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
