/*
 * Gives the abstract destination its out-of-line virtual destructor.
 */
#include "moxLogDestination.h"

moxLogDestination::~moxLogDestination() = default;
