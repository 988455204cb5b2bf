# The libraries of the browser build: the static libraries tools/web/build-libs built into
# QUIBO_WEB_PREFIX (cmake/PrefixLibraries.cmake). The page builds no JNI code (QUIBO_BUILD_JNI stays
# off), so it needs no JDK either, and no threads library.
set(QUIBO_WEB_PREFIX "" CACHE PATH "The prefix tools/web/build-libs printed")
include(cmake/PrefixLibraries.cmake)
quibo_prefix_libraries("${QUIBO_WEB_PREFIX}")
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
