// The arrays an analysis gives, made as it computes and destroyed unless
// handed to the host: a command that fails leaves none behind.
#pragma once

#include <cstdint>

#include "mex/mex_api.h"

class Outputs {
public:
    static constexpr int MOST = 4;

    Outputs() = default;
    Outputs(const Outputs&) = delete;
    Outputs& operator=(const Outputs&) = delete;
    ~Outputs();

    // Output `k` (from 0) as a new rows x columns double matrix; its data.
    double* matrix(int k, int64_t rows, int64_t columns);
    double* column(int k, int64_t rows) { return matrix(k, rows, 1); }
    void scalar(int k, double value);
    // Output `k` as `array`, which it then owns.
    void set(int k, mxArray* array);

    // The first `asked` outputs (at least one) to the host.
    void hand_over(int asked, mxArray* plhs[]);

private:
    mxArray* arrays_[MOST] = {};
};
