#pragma once

#include <vector>

// Order statistics of a list of samples (any unit).
struct Spread {
    double median = 0, p10 = 0, p90 = 0;
    int n = 0;
};

Spread spreadOf(std::vector<double> samples);
