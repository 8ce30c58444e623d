// Lane operations one fibre wide, in plain double arithmetic: the path for
// processors without vector lanes, and the reference the vector paths must
// match. Every lane width offers the same operations with the same answer
// in each lane, NaN included; the vector widths also read two samples of
// their columns at once (gather_two).
#pragma once

struct ScalarLanes {
    static constexpr int WIDTH = 1;
    using Value = double;
    using Mask = bool;

    static Value broadcast(double x) { return x; }
    // The rate of `sample` in the lane's own column.
    static Value gather(const double* const* columns, int sample) { return columns[0][sample]; }
    static void store(double* to, Value v) { *to = v; }
    static Value load(const double* from) { return *from; }
    // `v` with lane `lane` replaced by `x`.
    static Value insert(Value, int, double x) { return x; }

    static Value add(Value a, Value b) { return a + b; }
    static Value sub(Value a, Value b) { return a - b; }
    static Value mul(Value a, Value b) { return a * b; }
    // a > b ? a : b, so b when either is NaN.
    static Value max_of(Value a, Value b) { return a > b ? a : b; }
    // a < b ? a : b, so b when either is NaN.
    static Value min_of(Value a, Value b) { return a < b ? a : b; }

    static Mask greater(Value a, Value b) { return a > b; }
    // !(a > b) and !(a >= b): true also when either is NaN.
    static Mask not_greater(Value a, Value b) { return !(a > b); }
    static Mask not_greater_equal(Value a, Value b) { return !(a >= b); }
    static Mask both(Mask a, Mask b) { return a && b; }
    static Mask either(Mask a, Mask b) { return a || b; }
    // a and not b.
    static Mask but_not(Mask a, Mask b) { return a && !b; }
    static Value select(Mask m, Value if_true, Value if_false) { return m ? if_true : if_false; }
    // Lane l of `m` in bit l.
    static unsigned bits(Mask m) { return m ? 1u : 0u; }
    static bool any(Mask m) { return m; }
};
