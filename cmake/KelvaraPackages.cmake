# The CMake packages "mox" and "kelvara" of this build tree, for plugins built outside it (the skeletons
# of kelvaraPluginGenerator): configure them with CMAKE_PREFIX_PATH set to the build directory. Nothing is
# installed; the packages name the libraries where the build puts them.
#
#   find_package(mox REQUIRED)      include(${mox_USE_FILE})      include(moxPlugin)
#   find_package(kelvara REQUIRED)  include(${kelvara_USE_FILE})
#
# The use files add the header folders with include_directories as well: qt5_wrap_cpp does not see the
# include paths of an imported target, and moc needs <moxCore/moxPlugin.h> to know Q_INTERFACES(moxPlugin).

set(KELVARA_PACKAGE_DIR ${CMAKE_BINARY_DIR}/lib/cmake)

# _kelvara_package_targets(<variable> <library> <dependencies>...): appends to <variable> the text that
# declares <library> as an imported shared library of this tree.
function(_kelvara_package_targets variable library)
  if(NOT TARGET ${library})
    return()
  endif()
  string(JOIN ";" links ${ARGN})
  set(text "${${variable}}
if(NOT TARGET ${library})
  add_library(${library} SHARED IMPORTED)
  set_target_properties(${library} PROPERTIES
    IMPORTED_LOCATION \"$<TARGET_FILE:${library}>\"
    IMPORTED_SONAME \"$<TARGET_SONAME_FILE_NAME:${library}>\"
    INTERFACE_INCLUDE_DIRECTORIES \"${PROJECT_SOURCE_DIR}/src\"
    INTERFACE_LINK_LIBRARIES \"${links}\")
endif()
")
  set(${variable} "${text}" PARENT_SCOPE)
endfunction()

set(mox_targets "")
_kelvara_package_targets(mox_targets moxLog Qt5::Core Qt5::Widgets)
_kelvara_package_targets(mox_targets moxCore moxLog Qt5::Core Qt5::Gui Qt5::Widgets Qt5::Network Qt5::Xml)
_kelvara_package_targets(mox_targets moxContainer moxCore)
_kelvara_package_targets(mox_targets moxMath Qt5::Core)

set(kelvara_targets "")
_kelvara_package_targets(kelvara_targets kelvaraCore moxCore)
_kelvara_package_targets(kelvara_targets kelvaraHJB moxCore moxLog)

file(GENERATE OUTPUT ${KELVARA_PACKAGE_DIR}/mox/moxConfig.cmake CONTENT
"# Framework libraries of the Kelvara build tree ${CMAKE_BINARY_DIR}.
include(CMakeFindDependencyMacro)
find_dependency(Qt5 5.15 COMPONENTS Core Gui Widgets Network Xml)
${mox_targets}
set(mox_INCLUDE_DIRS \"${PROJECT_SOURCE_DIR}/src\")
set(mox_USE_FILE \"\${CMAKE_CURRENT_LIST_DIR}/moxUse.cmake\")
list(APPEND CMAKE_MODULE_PATH \"${PROJECT_SOURCE_DIR}/cmake/modules\")
")
file(GENERATE OUTPUT ${KELVARA_PACKAGE_DIR}/mox/moxUse.cmake CONTENT
"include_directories(\${mox_INCLUDE_DIRS})
")

file(GENERATE OUTPUT ${KELVARA_PACKAGE_DIR}/kelvara/kelvaraConfig.cmake CONTENT
"# Application libraries of the Kelvara build tree ${CMAKE_BINARY_DIR}; they need the framework's.
include(CMakeFindDependencyMacro)
find_dependency(mox PATHS \"${KELVARA_PACKAGE_DIR}/mox\" NO_DEFAULT_PATH)
${kelvara_targets}
set(kelvara_INCLUDE_DIRS \"${PROJECT_SOURCE_DIR}/src\")
set(kelvara_USE_FILE \"\${CMAKE_CURRENT_LIST_DIR}/kelvaraUse.cmake\")
")
file(GENERATE OUTPUT ${KELVARA_PACKAGE_DIR}/kelvara/kelvaraUse.cmake CONTENT
"include_directories(\${kelvara_INCLUDE_DIRS})
")
