#ifndef KELVARARANDOM_H
#define KELVARARANDOM_H

// The process-wide seeded random stream of the models (dSFMT, exponent 19937)
// and the uniform, normal and gamma draws taken from it.

namespace kelvaraRandom {

// Seed the stream was initialised with when the library was loaded.
extern int random_seed;

// Re-initialises the stream; -1 means the current calendar time in seconds. Returns the seed used.
int set_seed(int seed);

// low + (high - low) * u with u in (0, 1].
double rand_sfmt(double low, double high);

// Box-Muller transform (two uniforms per call).
double normal_distribution(double mean, double deviation);

// Polar rejection method; the normal draw of the spot models.
double normal_distribution_by_rejection(double mean, double deviation);

// count successive draws of normal_distribution_by_rejection(0, 1), in order, into values.
void normal_fill_by_rejection(double *values, int count);

// Marsaglia and Tsang's method.
double gamma_distribution_unknown(double shape, double scale);

// Best's RGS below shape 1, Cheng and Feast's GKM1 above.
double gamma_distribution_gentle(double shape, double scale);

// Sum of exponentials for the integer part of the shape plus Best's RGS for the fraction.
double gamma_distribution(double shape, double scale);

} // namespace kelvaraRandom

#endif // KELVARARANDOM_H
