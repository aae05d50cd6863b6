# Helpers for plugins built outside the Kelvara tree.

# mox_build_doc(<project>): configures <project>.doxyfile.in and <project>.qhcp.in of the current source
# directory into the build directory and, when Doxygen is found, adds the target <project>_doc (not part
# of the default build) that writes the HTML and Qt help documentation.
function(mox_build_doc project)
  set(doxyfile ${CMAKE_CURRENT_BINARY_DIR}/${project}.doxyfile)
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${project}.doxyfile.in)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${project}.doxyfile.in ${doxyfile} @ONLY)
  endif()
  if(EXISTS ${CMAKE_CURRENT_SOURCE_DIR}/${project}.qhcp.in)
    configure_file(${CMAKE_CURRENT_SOURCE_DIR}/${project}.qhcp.in ${CMAKE_CURRENT_BINARY_DIR}/${project}.qhcp @ONLY)
  endif()
  find_package(Doxygen QUIET)
  if(DOXYGEN_FOUND AND EXISTS ${doxyfile})
    add_custom_target(${project}_doc
      COMMAND ${DOXYGEN_EXECUTABLE} ${doxyfile}
      WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}
      COMMENT "Generating the documentation of ${project}"
      VERBATIM)
  endif()
endfunction()
