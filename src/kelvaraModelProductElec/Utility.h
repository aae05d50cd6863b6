#ifndef UTILITY_H
#define UTILITY_H

#include <cmath>

// The producer's exponential utility (1 - e^(-gamma x)) / gamma.
class Utility
{
public:
    Utility();
    explicit Utility(double elasticity);

    double getElasticity() const { return elasticity; }
    // With an elasticity of 0 the utility is its limit, x itself.
    double getUtility(double x) const
    {
        if (elasticity == 0.0)
            return x;
        return (1.0 - std::exp(-elasticity * x)) / elasticity;
    }
    void setElasticity(const double &value) { elasticity = value; }

private:
    double elasticity;
};

#endif // UTILITY_H
