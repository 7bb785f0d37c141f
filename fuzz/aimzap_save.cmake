# fuzz_aimzap_save: arbitrary text as the aim-and-shoot saved game (save0.dat), started and played.
add_executable(fuzz_aimzap_save ${CMAKE_CURRENT_LIST_DIR}/AimzapSaveFuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/GameFuzz.cpp)
target_link_libraries(fuzz_aimzap_save PRIVATE gamecatalogue)
target_link_options(fuzz_aimzap_save PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_aimzap_save PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
