# fuzz_clumpet_save_text: arbitrary bytes as the click-to-burst saved games' text (save1.dat to save3.dat), read alone, with no game window and no file.
add_executable(fuzz_clumpet_save_text ${CMAKE_CURRENT_LIST_DIR}/ClumpetSaveTextFuzz.cpp)
target_link_libraries(fuzz_clumpet_save_text PRIVATE clumpet)
target_link_options(fuzz_clumpet_save_text PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_clumpet_save_text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
