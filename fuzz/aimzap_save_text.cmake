# fuzz_aimzap_save_text: arbitrary bytes as the aim-and-shoot saved game's text (save0.dat), read alone, with no game window and no file.
add_executable(fuzz_aimzap_save_text ${CMAKE_CURRENT_LIST_DIR}/AimzapSaveTextFuzz.cpp)
target_link_libraries(fuzz_aimzap_save_text PRIVATE aimzap)
target_link_options(fuzz_aimzap_save_text PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_aimzap_save_text PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
