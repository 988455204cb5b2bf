# The JDK the JNI library is built with and its JVM tests run on. Sets QUIBO_JDK_FOUND, and with it
# JNI_INCLUDE_DIRS, Java_JAVAC_EXECUTABLE and Java_JAVA_EXECUTABLE. Searches nothing when the JNI
# library is turned off (-DQUIBO_BUILD_JNI=OFF).
set(QUIBO_JDK_FOUND OFF)
if(DEFINED QUIBO_BUILD_JNI AND NOT QUIBO_BUILD_JNI)
  return()
endif()
# FindJNI needs to know which JDK when several are installed; take the one javac belongs to.
if(NOT DEFINED ENV{JAVA_HOME})
  find_program(QUIBO_JAVAC javac)
  if(QUIBO_JAVAC)
    file(REAL_PATH "${QUIBO_JAVAC}" QUIBO_JAVAC_REAL)
    get_filename_component(QUIBO_JDK_BIN "${QUIBO_JAVAC_REAL}" DIRECTORY)
    get_filename_component(QUIBO_JDK "${QUIBO_JDK_BIN}" DIRECTORY)
    set(ENV{JAVA_HOME} "${QUIBO_JDK}")
  endif()
endif()
find_package(JNI COMPONENTS JVM)
find_package(Java COMPONENTS Runtime Development)
if(JNI_FOUND AND Java_JAVAC_EXECUTABLE AND Java_JAVA_EXECUTABLE)
  set(QUIBO_JDK_FOUND ON)
else()
  message(STATUS "No JDK found: the JNI library and its JVM tests are not built")
endif()
