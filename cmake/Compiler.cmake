set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})

# A fused multiply-add rounds once where the plain form rounds twice, and only some processors
# have one: a battle would play out differently from machine to machine.
add_compile_options(-ffp-contract=off)

# Designated initialisers may leave members to their defaults. The last three misfire inside
# g++ 12's own std::string and std::vector when optimising.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers
                    -Wno-restrict -Wno-stringop-overflow -Wno-array-bounds)
add_compile_options(-pthread)
add_link_options(-pthread -B/usr/libexec/mold)
include_directories(${PROJECT_SOURCE_DIR})

find_program(CCACHE ccache)
if(CCACHE)
    # Relative paths let checkouts share results; the rest is what precompiled headers need.
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_BASEDIR=${PROJECT_SOURCE_DIR} CCACHE_NOHASHDIR=1 CCACHE_DEPEND=1
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE})
endif()
