#include "models/population/chunk_plan.h"

#include <algorithm>

namespace {

// Fibres that one lane of the narrowest vector covers; cuts fall on them.
constexpr int64_t QUAD = 4;

// The cut of one part's share into chunks of `size`, written from
// starts[0]; returns how many. With one part there is no one to finish
// with, so no tail.
int64_t cut_share(int64_t first, int64_t last, int64_t size, bool tail, int64_t* starts)
{
    int64_t chunks = 0;
    const auto cut = [&](int64_t from) {
        if (starts != nullptr) {
            starts[chunks] = from;
        }
        ++chunks;
    };
    int64_t from = first;
    const int64_t whole_until = tail ? 2 * size : size;
    while (last - from >= whole_until) {
        cut(from);
        from += size;
    }
    if (tail && last - from > QUAD) {
        const int64_t half = QUAD * ((last - from + 2 * QUAD - 1) / (2 * QUAD));
        cut(from);
        from += half;
    }
    if (last > from) {
        cut(from);
    }
    return chunks;
}

}  // namespace

int64_t plan_chunks(int64_t fibres, int64_t parts, int64_t size, int64_t* starts)
{
    const int64_t quads = (fibres + QUAD - 1) / QUAD;
    const auto share_start = [&](int64_t part) { return std::min(fibres, QUAD * (quads * part / parts)); };
    int64_t per_part = 0;
    for (int64_t part = 0; part < parts; ++part) {
        per_part = std::max(per_part, cut_share(share_start(part), share_start(part + 1), size, parts > 1, nullptr));
    }
    if (starts != nullptr) {
        for (int64_t part = 0; part < parts; ++part) {
            int64_t* home = starts + part * per_part;
            const int64_t cut = cut_share(share_start(part), share_start(part + 1), size, parts > 1, home);
            std::fill(home + cut, home + per_part + 1, share_start(part + 1));
        }
    }
    return per_part * parts;
}
