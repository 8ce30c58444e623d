/*
 * Checks how plan_chunks divides fibres or neurons among parts, and each part's share into chunks
 * of limited size. The plan is a list of starts: chunk i runs from starts[i] to starts[i + 1], and
 * the last entry is the total. Every part gets the same number of chunks, so the chunks of part p
 * begin at index p * per_part.
 */
#include <gtest/gtest.h>

#include <vector>

#include "models/population/chunk_plan.h"

namespace {

struct Plan {
    int64_t per_part;
    std::vector<int64_t> starts;
};

Plan plan(int64_t fibres, int64_t parts, int64_t size = CHUNK_FIBRES)
{
    // Without an array the call only counts the chunks; the second call fills the starts and must
    // give the same count.
    const int64_t count = plan_chunks(fibres, parts, size, nullptr);
    // One entry more than there are chunks, for the end of the last. The -1 makes an entry left
    // unwritten fail the checks.
    Plan made{count / parts, std::vector<int64_t>(static_cast<std::size_t>(count + 1), -1)};
    EXPECT_EQ(plan_chunks(fibres, parts, size, made.starts.data()), count);
    EXPECT_EQ(count % parts, 0) << "every part gets as many chunks";
    return made;
}

TEST(ChunkPlan, ChunksCoverEveryFibreOnceInLaneBlocksAndSharesDifferByAQuadAtMost)
{
    struct Case {
        int64_t fibres;
        int64_t parts;
        int64_t size;
    };
    for (const Case c : {Case{2, 1, CHUNK_FIBRES}, Case{16, 1, CHUNK_FIBRES}, Case{37, 1, CHUNK_FIBRES},
                         Case{1000, 1, CHUNK_FIBRES}, Case{32, 2, CHUNK_FIBRES}, Case{37, 2, CHUNK_FIBRES},
                         Case{100, 6, CHUNK_FIBRES}, Case{1000, 15, CHUNK_FIBRES}, Case{1000, 7, CHUNK_FIBRES},
                         Case{4099, 256, CHUNK_FIBRES}, Case{1000000, 13, CHUNK_FIBRES}, Case{37, 1, CHUNK_NEURONS},
                         Case{37, 2, CHUNK_NEURONS}, Case{1000, 15, CHUNK_NEURONS}, Case{4099, 256, CHUNK_NEURONS},
                         Case{100003, 13, CHUNK_NEURONS}}) {
        const Plan made = plan(c.fibres, c.parts, c.size);
        const std::vector<int64_t>& starts = made.starts;
        ASSERT_EQ(starts.front(), 0) << c.fibres << " fibres, " << c.parts << " parts";
        ASSERT_EQ(starts.back(), c.fibres) << c.fibres << " fibres, " << c.parts << " parts";
        for (std::size_t chunk = 0; chunk + 1 < starts.size(); ++chunk) {
            const int64_t size = starts[chunk + 1] - starts[chunk];
            EXPECT_GE(size, 0) << "chunk " << chunk;
            EXPECT_LE(size, c.size) << "chunk " << chunk;
            // Chunks start on a multiple of four. Only an empty chunk at the very end may start at
            // the total, which need not be one, such as 37.
            EXPECT_TRUE(starts[chunk] % 4 == 0 || starts[chunk] == c.fibres) << "chunk " << chunk;
        }
        int64_t smallest = c.fibres;
        int64_t largest = 0;
        for (int64_t part = 0; part < c.parts; ++part) {
            // The next part's first start is this part's end; for the last part that is the
            // closing entry.
            const int64_t share = starts[(part + 1) * made.per_part] - starts[part * made.per_part];
            smallest = std::min(smallest, share);
            largest = std::max(largest, share);
        }
        EXPECT_LE(largest - smallest, 4) << c.fibres << " fibres, " << c.parts << " parts";
    }
}

TEST(ChunkPlan, OnePartTakesWholeLaneBlocksAndManyEndTheirSharesInSmallerChunks)
{
    EXPECT_EQ(plan(150, 1).starts, (std::vector<int64_t>{0, 64, 128, 150}));
    // Shares of 264 and 268 fibres: three lane blocks, then the rest in two.
    const Plan fifteen = plan(4000, 15);
    // The larger share sets the number: 268 fibres need five chunks of at most 64. After 192
    // fibres, 264 leaves 72 = 36 + 36 and 268 leaves 76 = 40 + 36.
    ASSERT_EQ(fifteen.per_part, 5);
    EXPECT_EQ(std::vector<int64_t>(fifteen.starts.begin(), fifteen.starts.begin() + 11),
              (std::vector<int64_t>{0, 64, 128, 192, 228, 264, 328, 392, 456, 496, 532}));
}

TEST(ChunkPlan, NeuronsComeInChunksOfTheirOwnSize)
{
    EXPECT_EQ(plan(10, 1, CHUNK_NEURONS).starts, (std::vector<int64_t>{0, 4, 8, 10}));
    // Shares of 32 and 36 neurons; the shorter one ends in an empty chunk.
    EXPECT_EQ(plan(68, 2, CHUNK_NEURONS).starts,
              (std::vector<int64_t>{0, 4, 8, 12, 16, 20, 24, 28, 32, 32, 36, 40, 44, 48, 52, 56, 60, 64, 68}));
}

}  // namespace
