# fuzz_floatrix_save: arbitrary text as the saved game of each rising-figures game (save4.dat to save6.dat), started and played.
add_executable(fuzz_floatrix_save ${CMAKE_CURRENT_LIST_DIR}/FloatrixSaveFuzz.cpp ${CMAKE_CURRENT_LIST_DIR}/GameFuzz.cpp)
target_link_libraries(fuzz_floatrix_save PRIVATE gamecatalogue)
target_link_options(fuzz_floatrix_save PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_floatrix_save PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
