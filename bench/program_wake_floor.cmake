# bench_wake_floor: what a thread waking 50 times a second costs here, printed beside the idle figures.
add_executable(bench_wake_floor ${CMAKE_CURRENT_LIST_DIR}/WakeFloor.cpp)
