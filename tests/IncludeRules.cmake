# Which headers each part of the tree may include, read from the #include lines of every C and C++
# file (any extension) in the folders below:
#  - the layers include only their own headers and those of the layers below them: app over games
#    over shell over engine and storage, which are peers (neither includes the other), over
#    platform (assetgen, tests, bench and fuzz stand outside);
#  - no C or C++ file lies outside these folders, where the rules would not reach it; what a build
#    writes is not the sources (a tree with a CMakeCache.txt at its top, or CMakeFiles/ of a build
#    in the source tree);
#  - only platform/ includes SDL, in any spelling (<SDL.h>, <SDL2/SDL_audio.h>, ...), and
#    bench/BlitBench.cpp, which measures our blender against SDL's, and bench/StartFloor.cpp, the
#    bare SDL program that the program's start is measured against;
#  - the platform layer's insides (platform/internal/, platform/sdl/, platform/headless/) are
#    included only inside platform/, by the tests of those insides (tests/platform/) and by
#    bench/SoundOnset.cpp, which times the sound output's device;
#  - neither backend includes the other's headers;
#  - a game family (games/NAME/) and its tests (tests/games/NAME/) include no other family's
#    headers; what lies at the top of games/ and tests/games/ is shared by the families and
#    includes none of them, but for the catalogue (games/GameCatalogue.*), which holds all of them.
# An include counts by the file it finds, searched as the compiler does: a quoted name beside the
# including file first, then every name from the top of the tree; a name found in neither place is
# a system header. A CTest test; by hand: cmake -P tests/IncludeRules.cmake [-DROOT=tree]
cmake_minimum_required(VERSION 3.25)

if(NOT DEFINED ROOT)
  get_filename_component(ROOT "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
endif()
if(NOT EXISTS "${ROOT}/platform/Window.h")
  message(FATAL_ERROR "${ROOT} is not the top of the source tree")
endif()

set(layers app games shell engine storage platform)
# What each layer may include besides its own headers.
set(below_app games shell engine storage platform)
set(below_games shell engine storage platform)
set(below_shell engine storage platform)
set(below_engine platform)
set(below_storage platform)
set(below_platform "")
set(folders ${layers} assetgen tests bench fuzz)
set(insides platform/internal/ platform/sdl/ platform/headless/)
# The names of C and C++ files, sources, headers, modules and included fragments alike, matched on
# the name in lower case.
set(source_pattern "\\.(c|cc|cp|cpp|cxx|c\\+\\+|h|hh|hp|hpp|hxx|h\\+\\+|inl|ipp|tpp|tcc|txx|ixx|cppm|ccm|cxxm|mpp|inc)$")
# A header of SDL or of its companion libraries, by its name in the #include line.
set(sdl_pattern "(^|/)SDL[0-9]*[/_.]")
# The benchmarks that measure against SDL itself.
set(sdl_benches bench/BlitBench.cpp bench/StartFloor.cpp)

# The part of the tree a path lies in: its first folder.
function(folder_of path out)
  string(REGEX MATCH "^[^/]+" first "${path}")
  set(${out} "${first}" PARENT_SCOPE)
endfunction()

# The game family a path belongs to (games/NAME/ or tests/games/NAME/), or "".
function(family_of path out)
  set(family "")
  if(path MATCHES "^(tests/)?games/([^/]+)/")
    set(family "${CMAKE_MATCH_2}")
  endif()
  set(${out} "${family}" PARENT_SCOPE)
endfunction()

function(starts_with text prefixes out)
  foreach(prefix IN LISTS prefixes)
    string(FIND "${text}" "${prefix}" at)
    if(at EQUAL 0)
      set(${out} TRUE PARENT_SCOPE)
      return()
    endif()
  endforeach()
  set(${out} FALSE PARENT_SCOPE)
endfunction()

# sources_in(FILES OUT): the C and C++ files among FILES, sorted.
function(sources_in files out)
  set(sources "")
  foreach(file IN LISTS files)
    string(TOLOWER "${file}" lower)
    if(lower MATCHES "${source_pattern}")
      list(APPEND sources "${file}")
    endif()
  endforeach()
  list(SORT sources)
  set(${out} "${sources}" PARENT_SCOPE)
endfunction()

set(faults "")
file(GLOB tops RELATIVE "${ROOT}" "${ROOT}/*")
foreach(top IN LISTS tops)
  if(top IN_LIST folders OR top STREQUAL ".git" OR top STREQUAL "CMakeFiles" OR
     EXISTS "${ROOT}/${top}/CMakeCache.txt")
    continue()
  endif()
  set(files "${top}")
  if(IS_DIRECTORY "${ROOT}/${top}")
    file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${top}/*")
  endif()
  sources_in("${files}" strays)
  foreach(stray IN LISTS strays)
    list(APPEND faults "${stray}: lies outside the folders the include rules name")
  endforeach()
endforeach()

foreach(folder IN LISTS folders)
  file(GLOB_RECURSE files RELATIVE "${ROOT}" "${ROOT}/${folder}/*")
  sources_in("${files}" sources)
  foreach(source IN LISTS sources)
    get_filename_component(here "${source}" DIRECTORY)
    starts_with("${source}" "platform/;tests/platform/" may_see_insides)
    if(source STREQUAL "bench/SoundOnset.cpp")
      set(may_see_insides TRUE)
    endif()
    set(layer FALSE)
    if(folder IN_LIST layers)
      set(layer TRUE)
    endif()
    family_of("${source}" source_family)
    set(shared FALSE)
    if(source MATCHES "^(tests/)?games/[^/]+$" AND NOT source MATCHES "^games/GameCatalogue\\.")
      set(shared TRUE)
    endif()
    file(STRINGS "${ROOT}/${source}" lines REGEX "^[ \t]*#[ \t]*include[ \t]*[<\"]")
    foreach(line IN LISTS lines)
      string(REGEX MATCH "include[ \t]*([<\"])([^>\"]+)" include "${line}")
      if(include STREQUAL "")
        continue()
      endif()
      set(form "${CMAKE_MATCH_1}")
      set(name "${CMAKE_MATCH_2}")
      if(name MATCHES "${sdl_pattern}" AND NOT source MATCHES "^platform/" AND
         NOT source IN_LIST sdl_benches)
        list(APPEND faults "${source}: includes ${name}, SDL outside the platform layer")
      endif()
      set(found "")
      if(form STREQUAL "\"" AND EXISTS "${ROOT}/${here}/${name}")
        cmake_path(SET found NORMALIZE "${here}/${name}")
      elseif(EXISTS "${ROOT}/${name}")
        cmake_path(SET found NORMALIZE "${name}")
      endif()
      if(found STREQUAL "" OR found MATCHES "^\\.\\./")
        continue()
      endif()

      starts_with("${found}" "${insides}" inside)
      if(inside AND NOT may_see_insides)
        list(APPEND faults "${source}: includes ${found}, inside the platform layer")
      endif()
      if((source MATCHES "^platform/sdl/" AND found MATCHES "^platform/headless/") OR
         (source MATCHES "^platform/headless/" AND found MATCHES "^platform/sdl/"))
        list(APPEND faults "${source}: includes ${found}, of the other backend")
      endif()
      family_of("${found}" found_family)
      if(NOT source_family STREQUAL "" AND NOT found_family STREQUAL "" AND
         NOT source_family STREQUAL found_family)
        list(APPEND faults "${source}: includes ${found}, of another game family")
      endif()
      if(shared AND NOT found_family STREQUAL "")
        list(APPEND faults "${source}: includes ${found}, a family's header in what the families share")
      endif()
      if(layer)
        folder_of("${found}" found_folder)
        if(NOT found_folder STREQUAL folder AND NOT found_folder IN_LIST below_${folder})
          list(APPEND faults "${source}: includes ${found}, which is not of ${folder} or a layer below it")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(faults)
  list(JOIN faults "\n  " text)
  message(FATAL_ERROR "Against the include rules:\n  ${text}")
endif()
