# Every target names its sources in its CMake file, one per line. quibo_check_source_lists() fails the
# configure on a source file of the tree that no such list names, so that a forgotten file cannot
# silently drop out of the build: a .cpp (or a .java of the JVM tests) counts as listed when a
# CMakeLists.txt of its own folder or of a folder above it names it by its path from that folder.
# It reads the CMake files as text, so it holds for every configuration, whichever targets it builds.
#
# Also runs on its own: cmake -P cmake/SourceLists.cmake [-DQUIBO_SOURCE_ROOT=<another tree>]
if(CMAKE_SCRIPT_MODE_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
set(QUIBO_SOURCE_FOLDERS engine framework game platform tests bench)

# quibo_check_source_lists([<root>]): the tree at <root>, by default this one.
function(quibo_check_source_lists)
  if(ARGC GREATER 0)
    get_filename_component(root "${ARGV0}" ABSOLUTE)
  else()
    get_filename_component(root "${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.." ABSOLUTE)
  endif()
  set(patterns)
  foreach(folder ${QUIBO_SOURCE_FOLDERS})
    list(APPEND patterns ${root}/${folder}/*.cpp ${root}/${folder}/*.java)
  endforeach()
  file(GLOB_RECURSE sources RELATIVE ${root} ${patterns})
  list(SORT sources)

  set(unlisted)
  foreach(source ${sources})
    get_filename_component(folder "${source}" DIRECTORY)
    set(listed OFF)
    while(NOT listed)
      set(list_file "${root}/${folder}/CMakeLists.txt")
      if(EXISTS "${list_file}")
        string(MAKE_C_IDENTIFIER "names_${folder}" key)
        if(NOT DEFINED ${key})
          # The file names of the list, comments left out.
          file(STRINGS "${list_file}" lines)
          set(names)
          foreach(line IN LISTS lines)
            string(REGEX REPLACE "#.*" "" line "${line}")
            string(REGEX MATCHALL "[^ \t()\"]+\\.(cpp|java)" found "${line}")
            list(APPEND names ${found})
          endforeach()
          set(${key} "${names}")
        endif()
        file(RELATIVE_PATH relative "${root}/${folder}" "${root}/${source}")
        if(relative IN_LIST ${key})
          set(listed ON)
        endif()
      endif()
      if(folder STREQUAL "")
        break()
      endif()
      get_filename_component(folder "${folder}" DIRECTORY)
    endwhile()
    if(NOT listed)
      list(APPEND unlisted "${source}")
    endif()
  endforeach()

  if(unlisted)
    list(JOIN unlisted "\n  " names)
    message(FATAL_ERROR "These source files are in no target's source list; name each in the "
                        "CMakeLists.txt of its folder (or of a folder above it):\n  ${names}")
  endif()
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  quibo_check_source_lists(${QUIBO_SOURCE_ROOT})
endif()
