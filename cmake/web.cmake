# The browser build's libraries (emscripten): the ones scripts/web-deps.sh built from Debian's
# sources into CARPET_WEB_DEPS, and the header-only ones copied from their -dev packages (the
# host's /usr/include must not be searched: its headers are the host C library's). The targets
# carry the names the desktop build gets from its packages, so the rest of the build is one.
if(NOT CARPET_WEB_DEPS OR NOT EXISTS "${CARPET_WEB_DEPS}/ready")
  message(FATAL_ERROR "CARPET_WEB_DEPS must name a folder scripts/web-deps.sh built (make web does)")
endif()
set(web_lib "${CARPET_WEB_DEPS}/lib")
set(web_include "${CARPET_WEB_DEPS}/include")

set(host_headers "${CMAKE_BINARY_DIR}/host-headers")
foreach(dir nlohmann CLI stb)
  if(NOT EXISTS "/usr/include/${dir}")
    message(FATAL_ERROR "/usr/include/${dir} is missing: run scripts/install-deps.sh")
  endif()
  file(COPY "/usr/include/${dir}" DESTINATION "${host_headers}")
endforeach()

function(web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDES;LIBS;DEFINES" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_target_properties(${name} PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}"
    INTERFACE_COMPILE_DEFINITIONS "${arg_DEFINES}")
endfunction()

web_library(PkgConfig::BULLET INCLUDES "${web_include}/bullet"
  LIBS "${web_lib}/libBulletDynamics.a;${web_lib}/libBulletCollision.a;${web_lib}/libLinearMath.a")
web_library(PkgConfig::SDL2 INCLUDES "${web_include}/SDL2"
  LIBS "${web_lib}/libSDL2_ttf.a;${web_lib}/libfreetype.a;${web_lib}/libSDL2.a")
web_library(PkgConfig::EPOXY)  # the page gives WebGL's calls directly
web_library(PkgConfig::STB INCLUDES "${host_headers}/stb")
web_library(SQLiteCpp INCLUDES "${web_include}" LIBS "${web_lib}/libSQLiteCpp.a;${web_lib}/libsqlite3.a")
web_library(nlohmann_json::nlohmann_json INCLUDES "${host_headers}")
web_library(CLI11::CLI11 INCLUDES "${host_headers}")

# Everything of ours is compiled with C++ exceptions (the game reports faults by throwing).
add_compile_options(-fexceptions)
# Its libc++ has coroutines only under std::experimental (engine/core/coroutine.h), which clang 14
# calls deprecated.
add_compile_options(-Wno-deprecated-experimental-coroutine)
add_link_options(-fexceptions)
