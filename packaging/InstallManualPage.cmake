# Part of the install (packaging/CMakeLists.txt): writes the manual page with the whole path of the
# installed pictures and sounds, ${CMAKE_INSTALL_PREFIX}/${ORBALON_INSTALL_DATADIR}, and installs it
# below share/man/man6. Given ORBALON_INSTALL_DATADIR, ORBALON_MANUAL_PAGE_IN (the template),
# PROJECT_VERSION and ORBALON_RELEASE_DATE (which the page shows) and ORBALON_MANUAL_PAGE_DIR (where
# it is written first, in a folder of this install's own: installs may run side by side).
set(ORBALON_DATA_FOLDER "${CMAKE_INSTALL_PREFIX}/${ORBALON_INSTALL_DATADIR}")
# A path of more than plain characters is quoted, so that roff takes it as one argument; inside
# the quotes a double quote is doubled. (A backslash cannot be in it: the install takes one for a
# folder separator.)
if(NOT ORBALON_DATA_FOLDER MATCHES "^[A-Za-z0-9/._+-]+$")
  string(REPLACE "\"" "\"\"" ORBALON_DATA_FOLDER "${ORBALON_DATA_FOLDER}")
  set(ORBALON_DATA_FOLDER "\"${ORBALON_DATA_FOLDER}\"")
endif()
string(RANDOM LENGTH 12 _own)
set(_written "${ORBALON_MANUAL_PAGE_DIR}/${_own}")
configure_file("${ORBALON_MANUAL_PAGE_IN}" "${_written}/orbalon.6" @ONLY)
# Compressed as Debian wants it, as the changelog is: the most, and without the time in the header.
execute_process(COMMAND gzip -9n -c "${_written}/orbalon.6" OUTPUT_FILE "${_written}/orbalon.6.gz"
                RESULT_VARIABLE _status)
if(NOT _status EQUAL 0)
  message(FATAL_ERROR "gzip could not compress the manual page (${_status})")
endif()
file(INSTALL DESTINATION "${CMAKE_INSTALL_PREFIX}/share/man/man6" TYPE FILE FILES "${_written}/orbalon.6.gz")
file(REMOVE_RECURSE "${_written}")
