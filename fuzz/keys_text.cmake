# fuzz_keys_text: arbitrary bytes as the key bindings' text (keys.dat), read alone, with no game window and no file.
add_executable(fuzz_keys_text ${CMAKE_CURRENT_LIST_DIR}/KeysTextFuzz.cpp)
target_link_libraries(fuzz_keys_text PRIVATE floatrix)
target_link_options(fuzz_keys_text PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_keys_text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
