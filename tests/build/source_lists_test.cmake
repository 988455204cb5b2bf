# The check of the source lists (cmake/SourceLists.cmake) on a small tree made here: a file that no
# list names fails it with its name; listed files (from their own folder or from a folder above, a
# .java too) and a name that only a comment holds are told apart.
#   cmake -DQUIBO_CHECKER=<cmake/SourceLists.cmake> -DQUIBO_SCRATCH=<empty directory> -P source_lists_test.cmake
cmake_minimum_required(VERSION 3.25)
set(tree ${QUIBO_SCRATCH}/tree)
file(REMOVE_RECURSE ${tree})
foreach(source engine/Listed.cpp engine/scene/FromAbove.cpp engine/Forgotten.cpp engine/OnlyInAComment.cpp
               tests/jni/host/Host.java game/Game.cpp)
  file(WRITE ${tree}/${source} "")
endforeach()
file(WRITE ${tree}/engine/CMakeLists.txt "add_library(engine STATIC\n  Listed.cpp\n  scene/FromAbove.cpp\n)\n# OnlyInAComment.cpp\n")
file(WRITE ${tree}/tests/CMakeLists.txt "quibo_java_classes(host\n  jni/host/Host.java\n)\n")
file(WRITE ${tree}/game/CMakeLists.txt "add_library(game STATIC Game.cpp)\n")

function(check expect_failure)
  execute_process(COMMAND ${CMAKE_COMMAND} -DQUIBO_SOURCE_ROOT=${tree} -P ${QUIBO_CHECKER}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(expect_failure AND result EQUAL 0)
    message(FATAL_ERROR "the check passed a tree with unlisted files:\n${out}")
  elseif(NOT expect_failure AND NOT result EQUAL 0)
    message(FATAL_ERROR "the check failed a tree whose files are all listed:\n${out}")
  endif()
  set(out "${out}" PARENT_SCOPE)
endfunction()

check(ON)
foreach(named engine/Forgotten.cpp engine/OnlyInAComment.cpp)
  string(FIND "${out}" "${named}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "the check does not name ${named}:\n${out}")
  endif()
endforeach()
foreach(listed Listed.cpp FromAbove.cpp Host.java Game.cpp)
  string(FIND "${out}" "${listed}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "the check names ${listed}, which a list holds:\n${out}")
  endif()
endforeach()

file(APPEND ${tree}/engine/CMakeLists.txt "target_sources(engine PRIVATE\n  Forgotten.cpp\n  OnlyInAComment.cpp\n)\n")
check(OFF)
