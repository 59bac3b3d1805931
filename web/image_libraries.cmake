# zlib, libpng and giflib for the page, built with Emscripten from Debian's
# source tarballs (listed with their sums in library_sources.txt beside this
# file), so that the page writes its PNG captures and GIF recordings with the
# same libraries as the desktop. RELWAVES_LIBRARY_SOURCES names the folder
# that scripts/setup.sh fetched them into; each tarball is checked against
# its sum and unpacked into the build tree at configure time. The libraries
# are other people's code: they get their own default warnings, never the
# program's, and no warning of theirs stops the build.
#
# Defines PNG::PNG and GIF::GIF, the names the desktop build finds them by.

enable_language(C)

set(RELWAVES_LIBRARY_SOURCES "" CACHE PATH
    "The folder of the library source tarballs (scripts/setup.sh web fetches them)")

set(relwaves_unpacked ${CMAKE_BINARY_DIR}/third_party)
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/library_sources.txt relwaves_library_lines
     REGEX "^[0-9a-f]+ ")
foreach(line IN LISTS relwaves_library_lines)
  string(REPLACE " " ";" fields "${line}")
  list(GET fields 0 expected)
  list(GET fields 1 pool_path)
  get_filename_component(tarball "${pool_path}" NAME)
  set(file "${RELWAVES_LIBRARY_SOURCES}/${tarball}")
  if(RELWAVES_LIBRARY_SOURCES STREQUAL "" OR NOT EXISTS "${file}")
    message(FATAL_ERROR "The page's image libraries need ${tarball}, which is not in "
                        "'${RELWAVES_LIBRARY_SOURCES}': run ./scripts/setup.sh web")
  endif()
  # Unpacked again only when the tarball is not the one unpacked last.
  set(stamp "${relwaves_unpacked}/${tarball}.sha256")
  set(unpacked_sum "")
  if(EXISTS "${stamp}")
    file(READ "${stamp}" unpacked_sum)
  endif()
  if(NOT unpacked_sum STREQUAL expected)
    file(SHA256 "${file}" actual)
    if(NOT actual STREQUAL expected)
      message(FATAL_ERROR "${file} is not the tarball expected (its sha256 is ${actual}, not "
                          "${expected}): remove it and run ./scripts/setup.sh web")
    endif()
    file(ARCHIVE_EXTRACT INPUT "${file}" DESTINATION "${relwaves_unpacked}")
    file(WRITE "${stamp}" "${expected}")
  endif()
endforeach()

set(zlib_dir ${relwaves_unpacked}/zlib-1.2.13.dfsg)
set(png_dir ${relwaves_unpacked}/libpng-1.6.39)
set(gif_dir ${relwaves_unpacked}/giflib-5.2.1)

# zlib without its gz file functions: the program writes files itself.
add_library(relwaves_zlib STATIC
  ${zlib_dir}/adler32.c ${zlib_dir}/compress.c ${zlib_dir}/crc32.c ${zlib_dir}/deflate.c
  ${zlib_dir}/infback.c ${zlib_dir}/inffast.c ${zlib_dir}/inflate.c ${zlib_dir}/inftrees.c
  ${zlib_dir}/trees.c ${zlib_dir}/uncompr.c ${zlib_dir}/zutil.c)
target_include_directories(relwaves_zlib SYSTEM PUBLIC ${zlib_dir})

# libpng with the configuration it ships for builds without its scripts.
configure_file(${png_dir}/scripts/pnglibconf.h.prebuilt
               ${relwaves_unpacked}/png_config/pnglibconf.h COPYONLY)
add_library(relwaves_png STATIC
  ${png_dir}/png.c ${png_dir}/pngerror.c ${png_dir}/pngget.c ${png_dir}/pngmem.c
  ${png_dir}/pngpread.c ${png_dir}/pngread.c ${png_dir}/pngrio.c ${png_dir}/pngrtran.c
  ${png_dir}/pngrutil.c ${png_dir}/pngset.c ${png_dir}/pngtrans.c ${png_dir}/pngwio.c
  ${png_dir}/pngwrite.c ${png_dir}/pngwtran.c ${png_dir}/pngwutil.c)
target_include_directories(relwaves_png SYSTEM PUBLIC ${png_dir} ${relwaves_unpacked}/png_config)
target_link_libraries(relwaves_png PUBLIC relwaves_zlib)

# giflib's library (its command-line tools are left out).
add_library(relwaves_gif STATIC
  ${gif_dir}/dgif_lib.c ${gif_dir}/egif_lib.c ${gif_dir}/gifalloc.c ${gif_dir}/gif_err.c
  ${gif_dir}/gif_font.c ${gif_dir}/gif_hash.c ${gif_dir}/openbsd-reallocarray.c)
target_include_directories(relwaves_gif SYSTEM PUBLIC ${gif_dir})

add_library(PNG::PNG ALIAS relwaves_png)
add_library(GIF::GIF ALIAS relwaves_gif)
