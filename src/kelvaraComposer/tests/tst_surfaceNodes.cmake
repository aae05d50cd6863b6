# The surface view needs an X server: the offscreen run skips, a second run under xvfb-run does the work
# (OpenGL leaks of Mesa not reported, as in kelvaraPlot's GL tests).
target_link_libraries(${test} PRIVATE kelvaraHJB2DDriver)
target_compile_definitions(${test} PRIVATE KELVARA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_sources(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/hjbNodeChain.h)
add_dependencies(${test} kelvaraHJB2DTimeStepCalculationPlugin kelvaraHJB2DInitialConditionsExpUtilityPlugin
  kelvaraHJB2DNeumannBoundaryConditionsPlugin kelvaraHJB2DDiscreteSchemePosCenterPlugin
  kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin kelvaraSparseSystemSolverGaussSeidelPlugin)
add_test(NAME ${test}_xvfb COMMAND ${PROJECT_SOURCE_DIR}/cmake/run-test.sh xvfb $<TARGET_FILE:${test}>
         WORKING_DIRECTORY ${CMAKE_CURRENT_SOURCE_DIR})
set_tests_properties(${test}_xvfb PROPERTIES TIMEOUT 300 RESOURCE_LOCK xvfb
  ENVIRONMENT "KELVARA_BUILD_DIR=${CMAKE_BINARY_DIR};KELVARA_PLUGIN_DIR=${KELVARA_PLUGIN_DIR};LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/lsan.supp:print_suppressions=0:use_tls=0;UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1;ASAN_OPTIONS=detect_leaks=0")
