# The libraries of a cross build, as the targets the Linux build gets from find_package: the static
# libraries that tools/web/build-libs or tools/windows/build-libs built from Debian's sources into one
# prefix, linked by full path (emcc would turn `-lSDL2_mixer` and the like into its own ports, which
# fetch from the network). Our SDL2 headers come first (emscripten has built-in SDL 1.3 ones).
#
# quibo_prefix_libraries(<prefix> [SDL2_SYSTEM_LIBS <libraries SDL2 needs of the system>...])
function(quibo_prefix_libraries prefix)
  cmake_parse_arguments(ARG "" "" "SDL2_SYSTEM_LIBS" ${ARGN})
  if(NOT EXISTS "${prefix}/lib/libSDL2.a")
    message(FATAL_ERROR "${prefix} holds none of the libraries its build-libs script builds")
  endif()
  set(include ${prefix}/include)
  set(lib ${prefix}/lib)
  quibo_prefix_library(ZLIB::ZLIB INCLUDES ${include} LIBS ${lib}/libz.a)
  quibo_prefix_library(PNG::PNG INCLUDES ${include} LIBS ${lib}/libpng16.a ZLIB::ZLIB)
  quibo_prefix_library(Freetype::Freetype INCLUDES ${include}/freetype2 LIBS ${lib}/libfreetype.a ZLIB::ZLIB)
  quibo_prefix_library(SDL2::SDL2 INCLUDES ${include}/SDL2 ${include} LIBS ${lib}/libSDL2.a ${ARG_SDL2_SYSTEM_LIBS})
  quibo_prefix_library(WebP::webp INCLUDES ${include} LIBS ${lib}/libwebp.a)
  quibo_prefix_library(SDL2_image::SDL2_image INCLUDES ${include}/SDL2 LIBS ${lib}/libSDL2_image.a PNG::PNG WebP::webp SDL2::SDL2)
  quibo_prefix_library(SDL2_ttf::SDL2_ttf INCLUDES ${include}/SDL2 LIBS ${lib}/libSDL2_ttf.a Freetype::Freetype SDL2::SDL2)
  quibo_prefix_library(SDL2_mixer::SDL2_mixer INCLUDES ${include}/SDL2 LIBS ${lib}/libSDL2_mixer.a SDL2::SDL2)
  quibo_prefix_library(tinyxml2::tinyxml2 INCLUDES ${include} LIBS ${lib}/libtinyxml2.a)
  quibo_prefix_library(SQLite::SQLite3 INCLUDES ${include} LIBS ${lib}/libsqlite3.a)
  quibo_prefix_library(SQLiteCpp INCLUDES ${include} LIBS ${lib}/libSQLiteCpp.a SQLite::SQLite3)
  # Fonts are files that come with the game there, found without fontconfig.
  add_library(Fontconfig::Fontconfig INTERFACE IMPORTED GLOBAL)
endfunction()

function(quibo_prefix_library target)   # quibo_prefix_library(<target> INCLUDES <dirs> LIBS <files or targets>)
  cmake_parse_arguments(ARG "" "" "INCLUDES;LIBS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${ARG_INCLUDES}"
                        INTERFACE_LINK_LIBRARIES "${ARG_LIBS}")
endfunction()
