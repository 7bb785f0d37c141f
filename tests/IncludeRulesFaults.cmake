# The include check (IncludeRules.cmake) run over a small tree written here: as it keeps the rules
# it must pass; with offending files added it must fail with a message that names each of them and
# the rule it breaks. A CTest test; by hand: cmake -P tests/IncludeRulesFaults.cmake
cmake_minimum_required(VERSION 3.25)

set(check "${CMAKE_CURRENT_LIST_DIR}/IncludeRules.cmake")
if(NOT DEFINED WORK)
  string(RANDOM LENGTH 8 tag)
  set(WORK "/tmp/include-rules-${tag}")
  if(DEFINED ENV{TMPDIR})
    set(WORK "$ENV{TMPDIR}/include-rules-${tag}")
  endif()
endif()
set(tree "${WORK}/tree")

# put(PATH LINE...): writes the file PATH of the tree, one argument a line.
function(put path)
  list(JOIN ARGN "\n" text)
  file(WRITE "${tree}/${path}" "${text}\n")
endfunction()

# A tree that keeps the rules, and with them the includes they allow: SDL inside the platform
# layer and in the two benchmarks that compare against it, the sound output's insides in the
# benchmark that times it, the engine and storage each over the
# platform and the shell over both, the families' shared headers, the catalogue over all three
# families, a family's tests over their family and the shared pieces; beside the named folders
# a build tree and a build's own folder in the source tree, with what CMake writes there, and
# files that are not C or C++.
function(write_allowed_tree)
  file(REMOVE_RECURSE "${tree}")
  put(platform/Window.h "")
  put(platform/sdl/SdlBackend.cpp "#include <SDL.h>" "#include <SDL2/SDL_audio.h>")
  put(bench/BlitBench.cpp "#include <SDL.h>")
  put(bench/StartFloor.cpp "#include <SDL2/SDL.h>")
  put(platform/sdl/SoundOutput.h "")
  put(bench/SoundOnset.cpp "#include \"platform/sdl/SoundOutput.h\"")
  put(engine/OWindow.h "#include \"platform/Window.h\"")
  put(storage/TScoresTable.h "#include \"platform/Window.h\"")
  put(shell/AGameWindow.h "#include \"platform/Window.h\"" "#include \"engine/OWindow.h\""
      "#include \"storage/TScoresTable.h\"")
  put(games/BallFrames.h "#include <cstdint>")
  put(games/SavedGameScalars.h "#include \"shell/AGameWindow.h\"")
  put(games/GameCatalogue.h "")
  put(games/GameCatalogue.cpp "#include \"games/aimzap/OBall.h\""
      "#include \"games/clumpet/AClumpetBall.h\"" "#include \"games/floatrix/AFloatrixBall.h\"")
  put(games/aimzap/OBall.h "#include \"games/BallFrames.h\"" "#include \"games/SavedGameScalars.h\"")
  put(games/clumpet/AClumpetBall.h "#include \"../BallFrames.h\"")
  put(games/floatrix/AFloatrixBall.h "#include \"games/BallFrames.h\"")
  put(tests/games/ResultHelpers.h "#include \"shell/AGameWindow.h\"")
  put(tests/games/aimzap/AimzapFixture.h "#include \"games/aimzap/OBall.h\""
      "#include \"games/GameCatalogue.h\"" "#include \"tests/games/ResultHelpers.h\"")
  put(tests/games/clumpet/ClumpetFixture.h "#include \"games/clumpet/AClumpetBall.h\"")
  put(tests/shell/Tables_test.cpp "#include \"games/clumpet/AClumpetBall.h\""
      "#include \"games/floatrix/AFloatrixBall.h\"")
  put(build-release/CMakeCache.txt "")
  put(build-release/CMakeFiles/3.25.1/CompilerIdCXX/CMakeCXXCompilerId.cpp "#include <cstdio>")
  put(build-release/tests/test_pch.cpp "")
  put(CMakeFiles/3.25.1/CompilerIdC/CMakeCCompilerId.c "#include <stdio.h>")
  put(scripts/check "#include <cstdio>")
  put(README.md "")
endfunction()

function(run_check out_rc out_text)
  execute_process(COMMAND "${CMAKE_COMMAND}" "-DROOT=${tree}" -P "${check}"
                  RESULT_VARIABLE rc OUTPUT_VARIABLE text ERROR_VARIABLE text)
  set(${out_rc} "${rc}" PARENT_SCOPE)
  set(${out_text} "${text}" PARENT_SCOPE)
endfunction()

set(faults "")

write_allowed_tree()
run_check(rc output)
if(NOT rc EQUAL 0)
  list(APPEND faults "a tree that keeps the rules fails:\n${output}")
endif()

# refused(PATH TEXT REASON): PATH, holding TEXT, joins the tree, and the check must name it with
# REASON: a line "PATH: includes FILE, REASON". All the offending files share one tree: the check
# reports every fault, one a line. stray(PATH): PATH, a C or C++ file, joins the tree outside the
# folders the rules name, and the check must name it with "PATH: lies outside ...".
set(cases "")
function(refused path text reason)
  put("${path}" "${text}")
  set(cases ${cases} "${path}: includes |, ${reason}" PARENT_SCOPE)
endfunction()
function(stray path)
  put("${path}" "#include <cstdio>")
  set(cases ${cases} "${path}: |lies outside the folders the include rules name" PARENT_SCOPE)
endfunction()

# SDL in any spelling, outside the platform layer and its two benchmarks.
set(sdl "SDL outside the platform layer")
refused("shell/Sounds.cpp" "#include <SDL.h>" "${sdl}")
refused("engine/Blend.h" "#include <SDL2/SDL.h>" "${sdl}")
refused("storage/Text.cpp" "  #  include \"SDL2/SDL_ttf.h\"" "${sdl}")
refused("games/aimzap/OBall.cpp" "#include <SDL_audio.h>" "${sdl}")
refused("tests/platform/Keys_test.cpp" "#include <SDL3/SDL_keyboard.h>" "${sdl}")
refused("bench/ComposeBench.cpp" "#include <SDL.h>" "${sdl}")
refused("fuzz/ClipFuzz.cpp" "#include <SDL_image.h>" "${sdl}")

# The platform's insides outside the platform layer, its tests and the benchmark that times the
# sound output.
set(inside "inside the platform layer")
refused("bench/PresentBench.cpp" "#include \"platform/sdl/SoundOutput.h\"" "${inside}")
refused("shell/Sounds.h" "#include \"platform/sdl/SoundOutput.h\"" "${inside}")

# One game family including another's headers, the family's tests included.
set(family "of another game family")
refused("games/aimzap/OGameWindow.cpp" "#include \"games/clumpet/AClumpetBall.h\"" "${family}")
refused("games/floatrix/AGameFloatrix.h" "#include \"../aimzap/OBall.h\"" "${family}")
refused("tests/games/floatrix/Board_test.cpp" "#include \"games/aimzap/OBall.h\"" "${family}")
refused("tests/games/aimzap/Ball_test.cpp" "#include \"tests/games/clumpet/ClumpetFixture.h\""
        "${family}")
# What the families share includes none of them.
set(shared "a family's header in what the families share")
refused("games/BallFrames.h" "#include \"games/floatrix/AFloatrixBall.h\"" "${shared}")
refused("tests/games/ResultHelpers.h" "#include \"tests/games/clumpet/ClumpetFixture.h\""
        "${shared}")

# The engine and storage are peers: neither includes the other.
refused("engine/OButton.cpp" "#include \"storage/TScoresTable.h\""
        "which is not of engine or a layer below it")
refused("storage/TFields.cpp" "#include \"engine/OWindow.h\""
        "which is not of storage or a layer below it")

# C and C++ files in a folder the rules do not name, hidden or not, or at the top of the tree.
stray("tools/Generate.cpp")
stray("tools/lib/Table.h")
stray(".local/Patch.inc")
stray("Config.h")

# Every C and C++ extension is read.
foreach(extension h cpp hpp hh hxx hp h++ H inl ipp tpp tcc cc cxx cp c++ C c ixx cppm inc)
  refused("engine/Layers.${extension}" "#include \"shell/AGameWindow.h\""
          "which is not of engine or a layer below it")
endforeach()

run_check(rc output)
if(rc EQUAL 0)
  list(APPEND faults "the tree with offending files passes")
endif()
string(REPLACE "\n" ";" lines "${output}")
foreach(case IN LISTS cases)
  string(FIND "${case}" "|" bar)
  string(SUBSTRING "${case}" 0 ${bar} head)
  math(EXPR from "${bar} + 1")
  string(SUBSTRING "${case}" ${from} -1 reason)
  set(named FALSE)
  foreach(line IN LISTS lines)
    string(STRIP "${line}" line)
    string(FIND "${line}" "${head}" at)
    string(FIND "${line}" "${reason}" said)
    if(at EQUAL 0 AND NOT said EQUAL -1)
      set(named TRUE)
    endif()
  endforeach()
  if(NOT named)
    list(APPEND faults "no line \"${head}...${reason}\"")
  endif()
endforeach()

file(REMOVE_RECURSE "${WORK}")
if(faults)
  list(JOIN faults "\n" text)
  message(FATAL_ERROR "${text}\nThe check said:\n${output}")
endif()
