# Installing the game the way Debian's own games install, and the Debian package built from it.
include(GNUInstallDirs)

set(BRELLON_DIST_DIR ${CMAKE_SOURCE_DIR}/dist)
# The metainfo's newest release is the game's version.
file(STRINGS ${BRELLON_DIST_DIR}/${BRELLON_APP_ID}.metainfo.xml release_line
  REGEX "<release version=" LIMIT_COUNT 1)
string(REGEX REPLACE ".*version=\"([^\"]+)\".*" "\\1" BRELLON_VERSION "${release_line}")
string(REGEX REPLACE ".*date=\"([^\"]+)\".*" "\\1" BRELLON_RELEASE_DAY "${release_line}")

install(TARGETS brellon RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
install(DIRECTORY ${BRELLON_DATA_DIR}/pics ${BRELLON_DATA_DIR}/sound
  DESTINATION ${CMAKE_INSTALL_DATADIR}/brellon
  FILES_MATCHING PATTERN "*.png" PATTERN "*.wav" PATTERN "*.mid")
install(FILES ${BRELLON_DIST_DIR}/${BRELLON_APP_ID}.desktop
  DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${BRELLON_DIST_DIR}/${BRELLON_APP_ID}.metainfo.xml
  DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${BRELLON_ICON_SVG} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps)
foreach(size IN LISTS BRELLON_ICON_SIZES)
  install(FILES ${BRELLON_ICON_DIR}/${size}x${size}/apps/${BRELLON_APP_ID}.png
    DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()
install(FILES ${BRELLON_DIST_DIR}/brellon.6 DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)
install(FILES ${BRELLON_DIST_DIR}/copyright DESTINATION ${CMAKE_INSTALL_DATADIR}/doc/brellon)

# The Debian package: `make package`, or cpack in the build folder.
set(BRELLON_PACKAGE_MAINTAINER "Brellon developers <brellon@example.org>"
  CACHE STRING "Maintainer field of the Debian package")
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME brellon)
set(CPACK_PACKAGE_VERSION ${BRELLON_VERSION})
set(CPACK_PACKAGE_VENDOR "Brellon developers")
set(CPACK_PACKAGE_CONTACT ${BRELLON_PACKAGE_MAINTAINER})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
  OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# Loaded at run time, so dpkg-shlibdeps cannot see them: the font of every text (through
# fontconfig) and a General MIDI SoundFont for the music.
set(CPACK_DEBIAN_PACKAGE_DEPENDS
  "fonts-ipafont-gothic, timgm6mb-soundfont | sf2-soundfont-gm | sf3-soundfont-gm")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "small real-time boxing game played with the mouse")
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Your boxer fights a computer boxer on a line of seven cells. Land your punch
by clicking the target with the mouse button its mark asks for before it
vanishes, guard the computer's punch by clicking in time, and step in, step
back or change sides. VS mode matches any two of six boxers; story mode lets
you build your own boxer and fight six stages up to the world title.

The game is in Japanese and in English.")
# /usr/games, compressed manual page and changelog: see DebPackage.cmake.
set(CPACK_PRE_BUILD_SCRIPTS ${CMAKE_SOURCE_DIR}/cmake/DebPackage.cmake)
set(CPACK_BRELLON_RELEASE_NOTE "Release ${BRELLON_VERSION}: VS and story mode, installable as a desktop game.")
execute_process(COMMAND date -u -R -d "${BRELLON_RELEASE_DAY} 12:00"
  OUTPUT_VARIABLE CPACK_BRELLON_RELEASE_DATE OUTPUT_STRIP_TRAILING_WHITESPACE)
include(CPack)

# A staged install and the package, validated, and the packaged game played from a scratch root.
add_test(NAME install.package
  COMMAND ${CMAKE_SOURCE_DIR}/tests/install/check.sh ${CMAKE_BINARY_DIR} ${BRELLON_APP_ID}
          $<TARGET_FILE:brellon-xclose>)
set_tests_properties(install.package PROPERTIES RESOURCE_LOCK display TIMEOUT 300)
