# The CMake toolchain file of the Windows build: Debian's MinGW-w64 cross compilers (the posix
# flavour, whose C++ library has std::thread) for x86_64-w64-mingw32. Libraries and headers are
# looked for only in the target's folders: MinGW's own and the prefix of libraries that
# tools/windows/build-libs built (QUIBO_WINDOWS_PREFIX, or CMAKE_FIND_ROOT_PATH when given).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)
set(QUIBO_MINGW_TRIPLE x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${QUIBO_MINGW_TRIPLE}-gcc-posix)
set(CMAKE_CXX_COMPILER ${QUIBO_MINGW_TRIPLE}-g++-posix)
set(CMAKE_RC_COMPILER ${QUIBO_MINGW_TRIPLE}-windres)
set(CMAKE_AR ${QUIBO_MINGW_TRIPLE}-gcc-ar-posix CACHE FILEPATH "")
set(CMAKE_RANLIB ${QUIBO_MINGW_TRIPLE}-gcc-ranlib-posix CACHE FILEPATH "")

# The try-compiles of a configure read this file again: they get the prefix too.
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES QUIBO_WINDOWS_PREFIX)
list(APPEND CMAKE_FIND_ROOT_PATH /usr/${QUIBO_MINGW_TRIPLE} ${QUIBO_WINDOWS_PREFIX})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
