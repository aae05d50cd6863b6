# Recording processes, and the real analysis plugins built before the test.
target_sources(${test} PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/processFixtures.h)
target_link_libraries(${test} PRIVATE kelvaraRandomStuff)
add_dependencies(${test} kelvaraSimulateSpotPlugin kelvaraSimulateMarginalCostPathPlugin kelvaraPDFPlugin)
