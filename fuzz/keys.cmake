# fuzz_keys: arbitrary text as the key bindings (keys.dat) of a rising-figures game and its key-binding window.
add_executable(fuzz_keys ${CMAKE_CURRENT_LIST_DIR}/KeysFuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/GameFuzz.cpp)
target_link_libraries(fuzz_keys PRIVATE gamecatalogue)
target_link_options(fuzz_keys PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_keys PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
