# The libraries of the web build: static wasm archives built from Debian sources by
# scripts/web-deps.sh, plus the host's header-only nlohmann-json and CLI11.
set(GP_WEB_SYSROOT "$ENV{HOME}/.cache/glimmerpop-web/sysroot" CACHE PATH "Prefix of the wasm libraries")
if(DEFINED ENV{GP_WEB_CACHE})
  set(GP_WEB_SYSROOT "$ENV{GP_WEB_CACHE}/sysroot")
endif()
set(GP_WEB_ARCHIVES SDL2_ttf SDL2_mixer SDL2 cairo pixman-1 png16 freetype z sqlite3 mbedcrypto)
foreach(lib ${GP_WEB_ARCHIVES})
  if(NOT EXISTS "${GP_WEB_SYSROOT}/lib/lib${lib}.a")
    message(FATAL_ERROR "${GP_WEB_SYSROOT}/lib/lib${lib}.a is missing: run scripts/web-deps.sh first")
  endif()
  list(APPEND GP_WEB_LINK "${GP_WEB_SYSROOT}/lib/lib${lib}.a")
endforeach()

# Header-only libraries from the host, seen through a folder of their own so that no other
# host header is found.
set(GP_HOST_HEADERS "${CMAKE_BINARY_DIR}/host-headers")
file(MAKE_DIRECTORY "${GP_HOST_HEADERS}")
file(CREATE_LINK /usr/include/nlohmann "${GP_HOST_HEADERS}/nlohmann" SYMBOLIC)
file(CREATE_LINK /usr/include/CLI "${GP_HOST_HEADERS}/CLI" SYMBOLIC)

add_library(gp_web_libs INTERFACE)
target_include_directories(gp_web_libs SYSTEM INTERFACE "${GP_WEB_SYSROOT}/include" "${GP_WEB_SYSROOT}/include/SDL2"
  "${GP_WEB_SYSROOT}/include/cairo" "${GP_WEB_SYSROOT}/include/freetype2" "${GP_HOST_HEADERS}")
target_link_libraries(gp_web_libs INTERFACE ${GP_WEB_LINK})
# No SDL_image in the web build: screenshots are written by cairo.
target_compile_definitions(gp_web_libs INTERFACE GP_NO_SDL_IMAGE=1)
