# Writes kelvaraFrameworkClassNames.inc, kelvaraReservedMacros.inc and kelvaraSystemHeaders.inc into the
# binary directory: comma-separated string literals, one name a line.
function(_generator_write_names file names)
  list(REMOVE_DUPLICATES names)
  list(SORT names)
  set(text "")
  foreach(name IN LISTS names)
    string(APPEND text "    \"${name}\",\n")
  endforeach()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/${file} CONTENT "${text}" @ONLY)
endfunction()

file(GLOB_RECURSE _framework_headers CONFIGURE_DEPENDS
  ${PROJECT_SOURCE_DIR}/src/*.h ${PROJECT_SOURCE_DIR}/plugins/*.h ${PROJECT_SOURCE_DIR}/app/*.h)
list(FILTER _framework_headers EXCLUDE REGEX "/tests/|/template/")

set(_classes "")
set(_macros "")
foreach(_header IN LISTS _framework_headers)
  get_filename_component(_name ${_header} NAME_WE)
  string(REGEX REPLACE "_p$" "Private" _name ${_name})
  list(APPEND _classes ${_name})
  file(STRINGS ${_header} _defines REGEX "^[ \t]*#[ \t]*define[ \t]+[A-Za-z_][A-Za-z0-9_]*")
  foreach(_define IN LISTS _defines)
    string(REGEX REPLACE "^[ \t]*#[ \t]*define[ \t]+([A-Za-z_][A-Za-z0-9_]*).*" "\\1" _macro "${_define}")
    list(APPEND _macros ${_macro})
  endforeach()
endforeach()

# The compiler's predefined macros (linux, unix, ...), Qt's (Q_OBJECT and the include guards of its
# headers) and the C library's (errno, ...), from the preprocessor itself.
set(_probe ${CMAKE_CURRENT_BINARY_DIR}/reservedMacrosProbe.cpp)
file(WRITE ${_probe} "#include <QtWidgets/QtWidgets>\n#include <QtOpenGL/QtOpenGL>\n#include <QtXml/QtXml>\n"
  "#include <cerrno>\n#include <cmath>\n#include <csignal>\n#include <cstdio>\n#include <cstdlib>\n"
  "#include <cstring>\n#include <ctime>\n#include <iostream>\n#include <unistd.h>\n#include <pthread.h>\n")
set(_include_flags "")
foreach(_dir IN LISTS Qt5Widgets_INCLUDE_DIRS Qt5OpenGL_INCLUDE_DIRS Qt5Xml_INCLUDE_DIRS)
  list(APPEND _include_flags "-I${_dir}")
endforeach()
execute_process(COMMAND ${CMAKE_CXX_COMPILER} -std=gnu++17 -fPIC -dM -E ${_include_flags} ${_probe}
  OUTPUT_VARIABLE _predefined RESULT_VARIABLE _probe_result ERROR_QUIET)
if(NOT _probe_result EQUAL 0)
  message(FATAL_ERROR "kelvaraPluginGenerator: the preprocessor could not list the reserved macros")
endif()
string(REGEX MATCHALL "#define [A-Za-z_][A-Za-z0-9_]*" _predefined "${_predefined}")
foreach(_define IN LISTS _predefined)
  string(SUBSTRING "${_define}" 8 -1 _macro)
  list(APPEND _macros ${_macro})
endforeach()

# Headers found by name in the compiler's own include directories (time.h, string.h, ...).
set(_headers "")
foreach(_dir IN LISTS CMAKE_CXX_IMPLICIT_INCLUDE_DIRECTORIES)
  file(GLOB _found RELATIVE ${_dir} ${_dir}/*.h)
  list(APPEND _headers ${_found})
endforeach()

_generator_write_names(kelvaraFrameworkClassNames.inc "${_classes}")
_generator_write_names(kelvaraReservedMacros.inc "${_macros}")
_generator_write_names(kelvaraSystemHeaders.inc "${_headers}")
