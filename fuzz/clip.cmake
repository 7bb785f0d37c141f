# fuzz_clip: arbitrary bytes read as a clip file, then shown, animated and released in a window.
add_executable(fuzz_clip ${CMAKE_CURRENT_LIST_DIR}/ClipFuzz.cpp)
target_link_libraries(fuzz_clip PRIVATE engine)
target_link_options(fuzz_clip PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_clip PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
