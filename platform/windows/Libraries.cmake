# The libraries of the Windows build: the static libraries tools/windows/build-libs built into
# QUIBO_WINDOWS_PREFIX (cmake/PrefixLibraries.cmake), with what SDL2 needs of Windows itself, and
# MinGW's threads. Everything links statically into quibo.exe: it needs no DLL beside it.
set(QUIBO_WINDOWS_PREFIX "" CACHE PATH "The prefix tools/windows/build-libs printed")
include(cmake/PrefixLibraries.cmake)
quibo_prefix_libraries("${QUIBO_WINDOWS_PREFIX}" SDL2_SYSTEM_LIBS
  user32 gdi32 winmm imm32 ole32 oleaut32 version uuid advapi32 setupapi shell32 dinput8)
set(THREADS_PREFER_PTHREAD_FLAG ON)
find_package(Threads REQUIRED)
add_link_options(-static)
# MinGW's <time.h> declares the POSIX localtime_r and gmtime_r (over the C library's _s forms) on request.
add_compile_definitions(_POSIX_THREAD_SAFE_FUNCTIONS=200112L)
