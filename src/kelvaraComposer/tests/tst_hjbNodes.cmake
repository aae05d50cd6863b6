# The solver node runs the Jacobi solver plugin of the build.
add_dependencies(${test} kelvaraSparseSystemSolverJacobiPlugin)
