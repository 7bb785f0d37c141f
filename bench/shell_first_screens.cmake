# bench_first_screens: how long building the start-up menu and then the first game holds the
# window thread after an intro, with the labels' font opened beside the intro and without; real
# windows (run it on an X display), each start-up in a fresh process.
add_executable(bench_first_screens ${CMAKE_CURRENT_LIST_DIR}/FirstScreensBench.cpp)
target_link_libraries(bench_first_screens PRIVATE gamecatalogue)
if(TARGET assets)
  add_dependencies(bench_first_screens assets)
endif()
