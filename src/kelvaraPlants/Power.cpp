/*
 * Defines the defaulted constructor and the virtual destructor, so deleting through a Power
 * pointer reaches the derived class.
 */
#include "Power.h"

Power::Power() = default;

Power::~Power() = default;
