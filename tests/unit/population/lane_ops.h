// Every lane operation applied to two vectors of inputs, for comparing a
// width's intrinsics with EmulatedLanes of the same width. Included by the
// files of each width (lane_ops_avx2.cpp, lane_ops_avx512.cpp) and by the
// test: the template has internal linkage, so no width's copy stands in for
// another's.
#pragma once

// Lanes 0..7 of each result; a width fills its first WIDTH lanes.
struct LaneOpResults {
    double add[8], sub[8], mul[8], max_of[8], min_of[8], select_greater[8], insert[8], gather[8], gather_first[8],
        gather_second[8], round_trip[8];
    unsigned greater, not_greater, not_greater_equal, both, either, but_not;
    bool any_greater, any_none;
};

namespace {

template <class L>
void apply_lane_ops(const double* a, const double* b, int insert_lane, LaneOpResults& out)
{
    using Value = typename L::Value;
    const Value x = L::load(a);
    const Value y = L::load(b);
    L::store(out.add, L::add(x, y));
    L::store(out.sub, L::sub(x, y));
    L::store(out.mul, L::mul(x, y));
    L::store(out.max_of, L::max_of(x, y));
    L::store(out.min_of, L::min_of(x, y));
    const auto greater = L::greater(x, y);
    const auto not_greater_equal = L::not_greater_equal(x, y);
    L::store(out.select_greater, L::select(greater, x, y));
    L::store(out.insert, L::insert(x, insert_lane, b[insert_lane]));
    const double* columns[8] = {b + 7, b + 6, b + 5, b + 4, b + 3, b + 2, b + 1, b};
    L::store(out.gather, L::gather(columns, 0));
    // Pairs from every column, each column's pair at a place of its own.
    const double* pair_columns[8] = {a + 5, b + 3, a + 1, b, a + 4, b + 5, a, b + 2};
    Value first, second;
    L::gather_two(pair_columns, 1, first, second);
    L::store(out.gather_first, first);
    L::store(out.gather_second, second);
    L::store(out.round_trip, L::broadcast(a[insert_lane]));
    out.greater = L::bits(greater);
    out.not_greater = L::bits(L::not_greater(x, y));
    out.not_greater_equal = L::bits(not_greater_equal);
    out.both = L::bits(L::both(greater, not_greater_equal));
    out.either = L::bits(L::either(greater, not_greater_equal));
    out.but_not = L::bits(L::but_not(L::not_greater(x, y), not_greater_equal));
    out.any_greater = L::any(greater);
    out.any_none = L::any(L::both(greater, not_greater_equal));
}

}  // namespace

// The operations of each vector width, built where the build has them.
void avx2_lane_ops(const double* a, const double* b, int insert_lane, LaneOpResults& out);
void avx512_lane_ops(const double* a, const double* b, int insert_lane, LaneOpResults& out);
