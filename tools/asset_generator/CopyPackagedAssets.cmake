# Copies the repository's assets/ files (listed in LIST) into DESTINATION, keeping their relative paths.
# Files copied by an earlier run that are gone from assets/ are removed again; MANIFEST remembers
# what this script copied, so generated files in the same tree are never touched.
cmake_minimum_required(VERSION 3.25)

set(copied "")
if(EXISTS "${LIST}")
  file(STRINGS "${LIST}" files)
  foreach(source IN LISTS files)
    if(source STREQUAL "" OR NOT EXISTS "${source}")
      continue()
    endif()
    file(RELATIVE_PATH relative "${SOURCE}" "${source}")
    get_filename_component(folder "${DESTINATION}/${relative}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${source}" "${DESTINATION}/${relative}" ONLY_IF_DIFFERENT)
    list(APPEND copied "${relative}")
  endforeach()
endif()

if(EXISTS "${MANIFEST}")
  file(STRINGS "${MANIFEST}" previous)
  foreach(relative IN LISTS previous)
    if(NOT relative STREQUAL "" AND NOT relative IN_LIST copied)
      file(REMOVE "${DESTINATION}/${relative}")
    endif()
  endforeach()
endif()

string(REPLACE ";" "\n" lines "${copied}")
file(WRITE "${MANIFEST}" "${lines}\n")
