# Pictures: SVG sources rasterised into PNG files beside the program.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(BRELLON_ART_DIR ${CMAKE_SOURCE_DIR}/assets/art CACHE PATH "Folder of the SVG picture sources")
set(BRELLON_PICTURES
  "title 640 480" "ending 640 480"
  "chr_0 128 176" "chr_1 128 176" "chr_2 128 176" "chr_3 128 176"
  "chr_4 128 176" "chr_5 128 176" "chr_6 128 176" "chr_7 128 176"
  "waza_0 256 192" "waza_1 256 192" "waza_2 256 192" "waza_3 256 192"
  "ring_0 80 145" "ring_1 80 145" "ring_2 80 145" "ring_3 80 145")
set(BRELLON_PICTURE_FILES)
foreach(entry IN LISTS BRELLON_PICTURES)
  separate_arguments(parts UNIX_COMMAND "${entry}")
  list(GET parts 0 name)
  list(GET parts 1 w)
  list(GET parts 2 h)
  set(src ${BRELLON_ART_DIR}/${name}.svg)
  if(NOT EXISTS ${src})
    message(FATAL_ERROR "missing picture source ${src}")
  endif()
  set(out ${BRELLON_DATA_DIR}/pics/${name}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRELLON_DATA_DIR}/pics
    COMMAND ${RSVG_CONVERT} -w ${w} -h ${h} -b white ${src} -o ${out}
    DEPENDS ${src}
    COMMENT "Drawing ${name}.png")
  list(APPEND BRELLON_PICTURE_FILES ${out})
endforeach()
add_custom_target(pictures ALL DEPENDS ${BRELLON_PICTURE_FILES})

# Sounds and music, synthesised and compiled from our own sources.
foreach(tool sfx midi)
  if(EXISTS ${CMAKE_SOURCE_DIR}/tools/${tool}/CMakeLists.txt)
    add_subdirectory(tools/${tool})
  endif()
endforeach()

# The icon: one SVG drawn at the sizes desktops look for, and once more for the game's own window.
set(BRELLON_APP_ID io.github.brellon.Brellon)
set(BRELLON_ICON_SVG ${CMAKE_SOURCE_DIR}/assets/icon/${BRELLON_APP_ID}.svg)
set(BRELLON_ICON_DIR ${CMAKE_BINARY_DIR}/icons)
set(BRELLON_ICON_SIZES 16 32 48 64 128 256)
set(BRELLON_ICON_FILES ${BRELLON_DATA_DIR}/pics/icon.png)
add_custom_command(OUTPUT ${BRELLON_DATA_DIR}/pics/icon.png
  COMMAND ${CMAKE_COMMAND} -E make_directory ${BRELLON_DATA_DIR}/pics
  COMMAND ${RSVG_CONVERT} -w 64 -h 64 ${BRELLON_ICON_SVG} -o ${BRELLON_DATA_DIR}/pics/icon.png
  DEPENDS ${BRELLON_ICON_SVG}
  COMMENT "Drawing icon.png")
foreach(size IN LISTS BRELLON_ICON_SIZES)
  set(out ${BRELLON_ICON_DIR}/${size}x${size}/apps/${BRELLON_APP_ID}.png)
  add_custom_command(OUTPUT ${out}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${BRELLON_ICON_DIR}/${size}x${size}/apps
    COMMAND ${RSVG_CONVERT} -w ${size} -h ${size} ${BRELLON_ICON_SVG} -o ${out}
    DEPENDS ${BRELLON_ICON_SVG}
    COMMENT "Drawing the ${size} px icon")
  list(APPEND BRELLON_ICON_FILES ${out})
endforeach()
add_custom_target(icons ALL DEPENDS ${BRELLON_ICON_FILES})
