# fuzz_settings: arbitrary bytes as the settings text ("state0.dat"), applied and written back.
add_executable(fuzz_settings ${CMAKE_CURRENT_LIST_DIR}/SettingsFuzz.cpp)
target_link_libraries(fuzz_settings PRIVATE shell)
target_link_options(fuzz_settings PRIVATE -fsanitize=fuzzer)
set_target_properties(fuzz_settings PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
