# Pictures: SVG sources rasterised into PNG files beside the program.
find_program(RSVG_CONVERT rsvg-convert REQUIRED)
set(BRELLON_ART_DIR ${CMAKE_SOURCE_DIR}/assets/art CACHE PATH "Folder of the SVG picture sources")
# The names and sizes come from the table in src/app/picture_sizes.h, which the loader checks.
set(BRELLON_PICTURE_TABLE ${CMAKE_SOURCE_DIR}/src/app/picture_sizes.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${BRELLON_PICTURE_TABLE})
set(kind_pattern "PictureKind k[A-Za-z]+{\"([a-z_]+)\", ([0-9]+), ([0-9]+), ([0-9]+)};")
file(STRINGS ${BRELLON_PICTURE_TABLE} kinds REGEX "${kind_pattern}")
set(BRELLON_PICTURES)
foreach(line IN LISTS kinds)
  string(REGEX MATCH "${kind_pattern}" _ "${line}")
  set(kind ${CMAKE_MATCH_1})
  set(count ${CMAKE_MATCH_2})
  set(size "${CMAKE_MATCH_3} ${CMAKE_MATCH_4}")
  if(count EQUAL 1)
    list(APPEND BRELLON_PICTURES "${kind} ${size}")
  else()
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      list(APPEND BRELLON_PICTURES "${kind}_${i} ${size}")
    endforeach()
  endif()
endforeach()
list(LENGTH BRELLON_PICTURES picture_count)
if(picture_count EQUAL 0)
  message(FATAL_ERROR "no picture kinds found in ${BRELLON_PICTURE_TABLE}")
endif()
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
