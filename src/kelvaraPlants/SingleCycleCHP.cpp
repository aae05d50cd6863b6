/*
 * Defines defaulted construction and destruction between CHPPlant and the concrete plants derived
 * from it.
 */
#include "SingleCycleCHP.h"

SingleCycleCHP::SingleCycleCHP() = default;

SingleCycleCHP::~SingleCycleCHP() = default;
