# Every third-party library, as a target named lib::<name>. packages.txt installs them.

find_package(PkgConfig REQUIRED)

function(tarnwick_find name)
    pkg_check_modules(${name} REQUIRED QUIET IMPORTED_TARGET GLOBAL ${ARGN})
    add_library(lib::${name} ALIAS PkgConfig::${name})
endfunction()

tarnwick_find(brotlidec libbrotlidec)
tarnwick_find(curl libcurl)
tarnwick_find(fmt fmt)
tarnwick_find(freetype freetype2)
tarnwick_find(gles glesv2)
tarnwick_find(icu icu-i18n icu-uc)
tarnwick_find(lua lua5.3-c++)
tarnwick_find(openal openal)
tarnwick_find(openssl openssl)
tarnwick_find(png libpng)
tarnwick_find(protobuf protobuf)
tarnwick_find(sdl sdl2)
tarnwick_find(stb stb)
if(NOT CMAKE_CROSSCOMPILING)
    tarnwick_find(benchmark benchmark)
    tarnwick_find(brotlienc libbrotlienc)
    tarnwick_find(gtest gmock gtest)
    tarnwick_find(httplib cpp-httplib)
endif()

add_library(lib::recast INTERFACE IMPORTED GLOBAL)
target_link_libraries(lib::recast INTERFACE Recast)

# glm, nlohmann-json and CLI11 are headers on the system's include path and need no target.
add_compile_definitions(FMT_SHARED GLM_FORCE_CTOR_INIT GLM_FORCE_PURE GLM_FORCE_XYZW_ONLY)
