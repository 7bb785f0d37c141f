# fuzz_floatrix_save_text: arbitrary bytes as the rising-figures saved games' text (save4.dat to save6.dat), read alone, with no game window and no file.
add_executable(fuzz_floatrix_save_text ${CMAKE_CURRENT_LIST_DIR}/FloatrixSaveTextFuzz.cpp)
target_link_libraries(fuzz_floatrix_save_text PRIVATE floatrix)
target_link_options(fuzz_floatrix_save_text PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_floatrix_save_text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
