# bench_present: a whole 800 x 600 frame presented (copied into the staging image) headless, and
# presented and shown on a window surface by the SDL backend's dummy driver; the halftone stretch
# of a whole frame to 640 x 480.
add_executable(bench_present ${CMAKE_CURRENT_LIST_DIR}/PresentBench.cpp)
target_link_libraries(bench_present PRIVATE platform benchmark::benchmark)
# bench_sound_onset: from a play request to the first samples handed to the audio device, after
# the device closed for a rest and while it is open (run it under bench/with-pulseaudio).
add_executable(bench_sound_onset ${CMAKE_CURRENT_LIST_DIR}/SoundOnset.cpp)
target_link_libraries(bench_sound_onset PRIVATE platform)
# bench_sound_play: the effects played as a busy game plays them, without a pause, for
# bench/sound-gaps to record and count the stream running dry; loaded and played by the engine's
# sound effects, as the program does.
add_executable(bench_sound_play ${CMAKE_CURRENT_LIST_DIR}/SoundPlay.cpp)
target_link_libraries(bench_sound_play PRIVATE engine)
