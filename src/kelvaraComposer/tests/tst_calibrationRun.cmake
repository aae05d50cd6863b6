# The calibration plugin of the build.
add_dependencies(${test} kelvaraCalibrationPlugin)
