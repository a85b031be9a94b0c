# Run by CPack on the staged package tree, before the .deb is made: what Debian's policy asks of
# a game's package beyond what `cmake --install` lays out.
set(root ${CPACK_TEMPORARY_INSTALL_DIRECTORY}${CPACK_PACKAGING_INSTALL_PREFIX})
if(NOT EXISTS ${root}/bin/brellon)
  message(FATAL_ERROR "no program in the staged package tree ${root}")
endif()

# Games live in /usr/games; the data lookup (../share/brellon) is the same from there.
file(MAKE_DIRECTORY ${root}/games)
file(RENAME ${root}/bin/brellon ${root}/games/brellon)
file(REMOVE_RECURSE ${root}/bin)

# Manual pages and the changelog go compressed, without a time stamp in the gzip header.
set(doc ${root}/share/doc/${CPACK_PACKAGE_NAME})
file(WRITE ${doc}/changelog "${CPACK_PACKAGE_NAME} (${CPACK_PACKAGE_VERSION}) unstable; urgency=medium

  * ${CPACK_BRELLON_RELEASE_NOTE}

 -- ${CPACK_PACKAGE_CONTACT}  ${CPACK_BRELLON_RELEASE_DATE}
")
foreach(f ${root}/share/man/man6/brellon.6 ${doc}/changelog)
  execute_process(COMMAND gzip -9nf ${f} RESULT_VARIABLE status)
  if(NOT status EQUAL 0)
    message(FATAL_ERROR "cannot compress ${f}")
  endif()
endforeach()
