// Lane operations WIDTH fibres wide in plain arrays, with the answers of
// the vector lanes (models/population/lanes/scalar_lanes.h): a model's one lane
// source instantiated with EmulatedLanes<8> runs the blocks, masks and exits
// of the AVX-512 lanes on any processor. Masks are bits, as AVX-512's.
#pragma once

// Holds no state: a kernel takes this type as its parameter and calls the static operations,
// nearly all of which are built on each() and where().
template <int LANE_COUNT>
struct EmulatedLanes {
    static constexpr int WIDTH = LANE_COUNT;
    struct Value {
        double lane[WIDTH];
    };
    using Mask = unsigned;

    // Builds a value by calling op with the lane numbers 0 to WIDTH - 1, in that order.
    template <class Op>
    static Value each(Op op)
    {
        Value v;
        for (int l = 0; l < WIDTH; ++l) {
            v.lane[l] = op(l);
        }
        return v;
    }
    // Bit l is the answer for lane l and the bits above WIDTH stay 0, so WIDTH may not exceed the
    // bits of an unsigned.
    template <class Test>
    static Mask where(Test test)
    {
        Mask m = 0;
        for (int l = 0; l < WIDTH; ++l) {
            m |= test(l) ? 1u << l : 0u;
        }
        return m;
    }

    static Value broadcast(double x)
    {
        return each([&](int) { return x; });
    }
    static Value gather(const double* const* columns, int sample)
    {
        return each([&](int l) { return columns[l][sample]; });
    }
    // Also reads sample + 1, so the caller needs two samples left in each column.
    static void gather_two(const double* const* columns, int sample, Value& first, Value& second)
    {
        first = gather(columns, sample);
        second = gather(columns, sample + 1);
    }
    static void store(double* to, Value v)
    {
        for (int l = 0; l < WIDTH; ++l) {
            to[l] = v.lane[l];
        }
    }
    static Value load(const double* from)
    {
        return each([&](int l) { return from[l]; });
    }
    static Value insert(Value v, int lane, double x)
    {
        v.lane[lane] = x;
        return v;
    }

    static Value add(Value a, Value b)
    {
        return each([&](int l) { return a.lane[l] + b.lane[l]; });
    }
    static Value sub(Value a, Value b)
    {
        return each([&](int l) { return a.lane[l] - b.lane[l]; });
    }
    static Value mul(Value a, Value b)
    {
        return each([&](int l) { return a.lane[l] * b.lane[l]; });
    }
    // The order of the operands matters: b is the answer when the two are equal or either is NaN,
    // as with the x86 vector maximum. max_of(NaN, 0) is 0, but max_of(0, NaN) is NaN.
    static Value max_of(Value a, Value b)
    {
        return each([&](int l) { return a.lane[l] > b.lane[l] ? a.lane[l] : b.lane[l]; });
    }
    static Value min_of(Value a, Value b)
    {
        return each([&](int l) { return a.lane[l] < b.lane[l] ? a.lane[l] : b.lane[l]; });
    }

    static Mask greater(Value a, Value b)
    {
        return where([&](int l) { return a.lane[l] > b.lane[l]; });
    }
    // True for NaN as well, which a plain <= would not be; this makes it the exact complement of
    // greater().
    static Mask not_greater(Value a, Value b)
    {
        return where([&](int l) { return !(a.lane[l] > b.lane[l]); });
    }
    // True where a is less than b or either is NaN.
    static Mask not_greater_equal(Value a, Value b)
    {
        return where([&](int l) { return !(a.lane[l] >= b.lane[l]); });
    }
    static Mask both(Mask a, Mask b) { return a & b; }
    static Mask either(Mask a, Mask b) { return a | b; }
    // The complement sets the bits above WIDTH too, and a clears them again: 1101 but not 0101
    // gives 1000.
    static Mask but_not(Mask a, Mask b) { return a & ~b; }
    static Value select(Mask m, Value if_true, Value if_false)
    {
        return each([&](int l) { return (m >> l) & 1u ? if_true.lane[l] : if_false.lane[l]; });
    }
    static unsigned bits(Mask m) { return m; }
    static bool any(Mask m) { return m != 0; }
};
