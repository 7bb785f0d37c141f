# Part of the install (packaging/CMakeLists.txt): writes the menu entry with the whole path of the
# installed program, ${CMAKE_INSTALL_PREFIX}/${ORBALON_INSTALL_BINDIR}/orbalon, and installs it
# below share/applications. Given ORBALON_INSTALL_BINDIR, ORBALON_DESKTOP_ENTRY_IN (the template),
# ORBALON_APP_ID (the entry's name) and ORBALON_DESKTOP_ENTRY_DIR (where it is written first, in a
# folder of this install's own: installs may run side by side).
set(_program "${CMAKE_INSTALL_PREFIX}/${ORBALON_INSTALL_BINDIR}/orbalon")
# A path of more than plain characters is quoted, as the desktop entry rules ask: inside the
# quotes a backslash, a double quote, a backquote and a dollar sign take a backslash before them,
# and then, as in every string of the file, each backslash is doubled.
if(NOT _program MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REPLACE "\\" "\\\\" _program "${_program}")
  foreach(_special "\"" "`" "$")
    string(REPLACE "${_special}" "\\${_special}" _program "${_program}")
  endforeach()
  string(REPLACE "\\" "\\\\" _program "${_program}")
  set(_program "\"${_program}\"")
endif()
# A field code starts with a percent sign; a plain one is doubled.
string(REPLACE "%" "%%" _program "${_program}")
file(READ "${ORBALON_DESKTOP_ENTRY_IN}" _entry)
string(REPLACE "@ORBALON_PROGRAM@" "${_program}" _entry "${_entry}")
string(RANDOM LENGTH 12 _own)
set(_written "${ORBALON_DESKTOP_ENTRY_DIR}/${_own}/${ORBALON_APP_ID}.desktop")
file(WRITE "${_written}" "${_entry}")
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/applications" TYPE FILE FILES "${_written}")
file(REMOVE_RECURSE "${ORBALON_DESKTOP_ENTRY_DIR}/${_own}")
