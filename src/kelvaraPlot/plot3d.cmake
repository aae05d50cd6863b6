# The 3D surface view and the isolines of a surface, on QwtPlot3D for Qt 5 (with its gl2ps vector writer).
# Included by this folder's CMakeLists.txt before the library is made.
find_path(QWTPLOT3D_INCLUDE_DIR qwt3d_surfaceplot.h PATHS /usr/include/qwtplot3d NO_DEFAULT_PATH REQUIRED)
find_library(QWTPLOT3D_LIBRARY NAMES qwtplot3d-qt5 HINTS /usr/lib /usr/lib/x86_64-linux-gnu REQUIRED)
find_package(OpenGL REQUIRED COMPONENTS OpenGL)
if(NOT TARGET kelvaraQwtPlot3D)
  add_library(kelvaraQwtPlot3D INTERFACE IMPORTED GLOBAL)
  set_target_properties(kelvaraQwtPlot3D PROPERTIES
    INTERFACE_INCLUDE_DIRECTORIES ${QWTPLOT3D_INCLUDE_DIR}
    INTERFACE_LINK_LIBRARIES "${QWTPLOT3D_LIBRARY};Qt5::OpenGL;OpenGL::GL;OpenGL::GLU")
endif()
list(APPEND KELVARAPLOT_SOURCES
  kelvaraIsolines.cpp kelvaraIsolines.h
  kelvaraPlot3DView.cpp kelvaraPlot3DView.h kelvaraPlot3DView_p.h)
list(APPEND KELVARAPLOT_LINKS kelvaraQwtPlot3D)
add_subdirectory(${CMAKE_CURRENT_SOURCE_DIR}/tests/plot3d)
