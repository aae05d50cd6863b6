# The console solver's driver and the HJB plugins of the build.
target_link_libraries(${test} PRIVATE kelvaraHJB2DDriver Qt5::Xml)
target_compile_definitions(${test} PRIVATE KELVARA_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
target_sources(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/hjbNodeChain.h)
add_dependencies(${test} kelvaraHJB2DTimeStepCalculationPlugin kelvaraHJB2DInitialConditionsExpUtilityPlugin
  kelvaraHJB2DNeumannBoundaryConditionsPlugin kelvaraHJB2DDiscreteSchemePosCenterPlugin
  kelvaraHJB2DDiscreteSchemePosBoundaryNeumannPlugin kelvaraSparseSystemSolverSparskitGMRESPlugin
  kelvaraSparseSystemSolverSparskitBGSTABPlugin kelvaraSparseSystemSolverGaussSeidelPlugin
  kelvaraSparseSystemSolverJacobiPlugin kelvaraSparseSystemSolverSparskitCGPlugin)
