# The libraries of the browser build, as the targets the desktop build gets from find_package: the
# static libraries tools/web/build-libs built from Debian's sources into QUIBO_WEB_PREFIX. They are
# linked by full path (emcc turns `-lSDL2_mixer` and the like into its own ports, which would fetch
# from the network), and our SDL2 headers come before emscripten's built-in SDL 1.3 ones.
set(QUIBO_WEB_PREFIX "" CACHE PATH "The prefix tools/web/build-libs printed")
if(NOT EXISTS "${QUIBO_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "QUIBO_WEB_PREFIX must name the prefix tools/web/build-libs built")
endif()

function(quibo_web_library target)   # quibo_web_library(<target> <include dirs> LIBS <files or targets>)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                        INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()

set(web_include ${QUIBO_WEB_PREFIX}/include)
set(web_lib ${QUIBO_WEB_PREFIX}/lib)
quibo_web_library(ZLIB::ZLIB INCLUDES ${web_include} LIBS ${web_lib}/libz.a)
quibo_web_library(PNG::PNG INCLUDES ${web_include} LIBS ${web_lib}/libpng16.a ZLIB::ZLIB)
quibo_web_library(Freetype::Freetype INCLUDES ${web_include}/freetype2 LIBS ${web_lib}/libfreetype.a ZLIB::ZLIB)
quibo_web_library(SDL2::SDL2 INCLUDES ${web_include}/SDL2 ${web_include} LIBS ${web_lib}/libSDL2.a)
quibo_web_library(WebP::webp INCLUDES ${web_include} LIBS ${web_lib}/libwebp.a)
quibo_web_library(SDL2_image::SDL2_image INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2_image.a PNG::PNG WebP::webp SDL2::SDL2)
quibo_web_library(SDL2_ttf::SDL2_ttf INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2_ttf.a Freetype::Freetype SDL2::SDL2)
quibo_web_library(SDL2_mixer::SDL2_mixer INCLUDES ${web_include}/SDL2 LIBS ${web_lib}/libSDL2_mixer.a SDL2::SDL2)
quibo_web_library(tinyxml2::tinyxml2 INCLUDES ${web_include} LIBS ${web_lib}/libtinyxml2.a)
quibo_web_library(SQLite::SQLite3 INCLUDES ${web_include} LIBS ${web_lib}/libsqlite3.a)
quibo_web_library(SQLiteCpp INCLUDES ${web_include} LIBS ${web_lib}/libSQLiteCpp.a SQLite::SQLite3)
# Fonts are files of the page, found without fontconfig. The page builds no JNI code (QUIBO_BUILD_JNI
# stays off), so it needs no JDK either.
add_library(Fontconfig::Fontconfig INTERFACE IMPORTED GLOBAL)
add_library(Threads::Threads INTERFACE IMPORTED GLOBAL)
