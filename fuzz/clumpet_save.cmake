# fuzz_clumpet_save: arbitrary text as the saved game of each click-to-burst game (save1.dat to save3.dat), started and played.
add_executable(fuzz_clumpet_save ${CMAKE_CURRENT_LIST_DIR}/ClumpetSaveFuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/GameFuzz.cpp)
target_link_libraries(fuzz_clumpet_save PRIVATE gamecatalogue)
target_link_options(fuzz_clumpet_save PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_clumpet_save PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
