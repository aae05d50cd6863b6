# The real analysis plugins, built before the test and loaded from <build>/plugins.
target_link_libraries(${test} PRIVATE kelvaraRandomStuff)
add_dependencies(${test} kelvaraSimulateSpotPlugin kelvaraSimulateMarginalCostPathPlugin kelvaraPDFPlugin)
