#ifndef KELVARA_SOLVER_ES_H
#define KELVARA_SOLVER_ES_H

#include <vector>

class Calibration;
class Optimizer;

// Ask/tell loop between a calibration's objective and an optimizer over the first
// numberOfParameters model parameters (all of them for 0); returns the best vector found.
// The optimizer belongs to the caller.
std::vector<double> kelvara_solver_ES(const Calibration &calibration, Optimizer *optimizer,
                                      const int &numberOfParameters);

#endif
