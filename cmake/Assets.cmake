# What the build makes of the drawings in assets/. Results go into the generated root under the
# source's own path, so "Assets/Cursors/Select.png" is rendered from Cursors/Select.svg.

block()
set(sources ${PROJECT_SOURCE_DIR}/assets)
set(root ${PROJECT_BINARY_DIR}/assets)
set(generated)

find_program(RSVG_CONVERT rsvg-convert REQUIRED)
file(GLOB_RECURSE drawings CONFIGURE_DEPENDS RELATIVE ${sources} ${sources}/*.svg)
foreach(drawing IN LISTS drawings)
    cmake_path(REPLACE_EXTENSION drawing LAST_ONLY png OUTPUT_VARIABLE picture)
    # Sprites get SpriteAtlas::TexelsPerUnit, to stay sharp when the canvas is scaled up.
    set(zoom 1)
    if(drawing MATCHES "^Atlases/")
        set(zoom 2)
    endif()
    add_custom_command(OUTPUT ${root}/${picture}
        COMMAND ${RSVG_CONVERT} --zoom ${zoom} --output ${root}/${picture} ${sources}/${drawing}
        DEPENDS ${sources}/${drawing}
        COMMENT "Rendering ${drawing}" VERBATIM)
    list(APPEND generated ${root}/${picture})
endforeach()

# Atlases are read by listing their folder, so a picture must not outlive its drawing.
file(GLOB_RECURSE stale ${root}/Atlases/*.png)
list(REMOVE_ITEM stale "" ${generated})
if(stale)
    file(REMOVE ${stale})
endif()

set(fontNames Body Bold Title)
set(fontFiles Lato-Semibold.ttf Lato-Black.ttf Quicksand-Bold.ttf)
foreach(name file IN ZIP_LISTS fontNames fontFiles)
    find_file(${name}_FONT ${file} REQUIRED NO_CMAKE_FIND_ROOT_PATH
              PATHS /usr/share/fonts/truetype PATH_SUFFIXES lato quicksand)
    add_custom_command(OUTPUT ${root}/Fonts/${name}.ttf
        COMMAND ${CMAKE_COMMAND} -E copy ${${name}_FONT} ${root}/Fonts/${name}.ttf
        DEPENDS ${${name}_FONT}
        COMMENT "Copying the font ${file}" VERBATIM)
    list(APPEND generated ${root}/Fonts/${name}.ttf)
endforeach()

add_custom_target(drawings_and_fonts DEPENDS ${generated})

# Everything generated hangs on this target: other generators add themselves to its dependencies.
add_custom_target(assets ALL)
add_dependencies(assets drawings_and_fonts)
endblock()
