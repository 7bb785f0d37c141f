# bench_resting_ticks: one step of Squares with its board settled and of Aimzap at rest, on the
# headless backend with the generated pictures: what a resting game costs its tick thread per step.
add_executable(bench_resting_ticks ${CMAKE_CURRENT_LIST_DIR}/RestingTicksBench.cpp)
target_link_libraries(bench_resting_ticks PRIVATE gamecatalogue benchmark::benchmark)
if(TARGET assets)
  add_dependencies(bench_resting_ticks assets)
endif()
