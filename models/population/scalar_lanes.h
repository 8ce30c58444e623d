// Lane operations one fibre wide, in plain double arithmetic: the path for
// processors without AVX2, and the reference the vector path must match.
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

    static Value add(Value a, Value b) { return a + b; }
    static Value sub(Value a, Value b) { return a - b; }
    static Value mul(Value a, Value b) { return a * b; }

    static Mask greater(Value a, Value b) { return a > b; }
    // !(a >= b): true also when either is NaN.
    static Mask not_greater_equal(Value a, Value b) { return !(a >= b); }
    static Mask both(Mask a, Mask b) { return a && b; }
    static Mask either(Mask a, Mask b) { return a || b; }
    // a and not b.
    static Mask but_not(Mask a, Mask b) { return a && !b; }
    static Value select(Mask m, Value if_true, Value if_false) { return m ? if_true : if_false; }
    static unsigned bits(Mask m) { return m ? 1u : 0u; }
    // The lowest lane set in `lanes`, which holds at least one; seldom
    // asked, so a loop that every compiler takes.
    static int lowest(unsigned lanes)
    {
        int lane = 0;
        for (; (lanes & 1u) == 0; lanes >>= 1) {
            ++lane;
        }
        return lane;
    }
};
