#include "models/poissgen/fibres.h"

#include "models/poissgen/state.h"
#include "models/model_table.h"
#include "models/population/population.h"

namespace poissgen {
namespace {

int32_t frame_size(const void* fibre)
{
    return static_cast<const PoissonGenState*>(fibre)->frame_size;
}

const char* const PER_FIBRE_PROPERTIES[] = {nullptr};

void* create_population(const char* argument)
{
    return population_create(FIBRES, argument);
}

void fill_population_slots(ModuleDescriptor* descriptor)
{
    descriptor->create = create_population;
    descriptor->destroy = population_destroy;
    descriptor->begin = population_begin;
    descriptor->step = population_step;
    descriptor->finish = population_finish;
}

}  // namespace

bool step_fibres(void* const* fibres, SpikeBlock* blocks, int64_t count, FibreRates rates, [[maybe_unused]] LanePath path)
{
#if defined(MDX_AVX2_LANES)
    if (path == LanePath::avx2) {
        return step_fibres_avx2(fibres, blocks, count, rates);
    }
#endif
    return step_fibres_scalar(fibres, blocks, count, rates);
}

const FibreModel FIBRES{fill_slots,   input_check, fill_population_slots, frame_size, frame_output,
                        step_fibres, PER_FIBRE_PROPERTIES};

}  // namespace poissgen
