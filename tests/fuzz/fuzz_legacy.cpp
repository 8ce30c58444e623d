// The legacy adapter, as the host commands drive a registered LegacyModule:
// each command resolves the record into an adapter of its own, calls one
// slot through it and frees it; mdx_release destroys the record through it.
// The record's routines are witnesses that note what reached them and
// answer what the fuzzer chose, so that every argument and every result can
// be seen to pass through the adapter unchanged, the sample rate excepted,
// which must arrive as the single nearest to it.
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "module/legacy_module.h"
#include "module/resolved_module.h"
#include "tests/fuzz/allocation_budget.h"
#include "tests/fuzz/contract_breach.h"
#include "tests/fuzz/fuzz_input.h"

namespace {

constexpr int COMMANDS_PER_INPUT = 48;

// What reached the routines last, and what the next one answers.
struct Witness {
    int calls = 0;
    void* instance = nullptr;
    LegacyModule* record = nullptr;
    int32_t release_zero = 0;
    int32_t release_minus_one = 0;
    int32_t frame_size = 0;
    float sample_rate = 0;
    double** in = nullptr;
    double** out = nullptr;
    const char* name = nullptr;
    void* value = nullptr;
    int32_t op = 0;
    int32_t answer = 0;
    bool hands_over_block = false;  // step replaces *out with a block of its own
};
Witness witness;

int32_t witness_release(LegacyModule* record, int32_t zero, int32_t minus_one)
{
    ++witness.calls;
    witness.record = record;
    witness.release_zero = zero;
    witness.release_minus_one = minus_one;
    return witness.answer;
}

int32_t witness_begin(void* instance, int32_t frame_size, float sample_rate)
{
    ++witness.calls;
    witness.instance = instance;
    witness.frame_size = frame_size;
    witness.sample_rate = sample_rate;
    return witness.answer;
}

int32_t witness_step(void* instance, double** in, double** out)
{
    ++witness.calls;
    witness.instance = instance;
    witness.in = in;
    witness.out = out;
    if (witness.hands_over_block) {
        auto* block = static_cast<double*>(std::malloc(sizeof(double)));
        block[0] = END_OF_TRAIN;
        *out = block;
    } else {
        (*out)[0] = END_OF_TRAIN;
    }
    return witness.answer;
}

int32_t witness_finish(void* instance)
{
    ++witness.calls;
    witness.instance = instance;
    return witness.answer;
}

int32_t witness_property(void* instance, const char* name, void* value, int32_t op)
{
    ++witness.calls;
    witness.instance = instance;
    witness.name = name;
    witness.value = value;
    witness.op = op;
    return witness.answer;
}

// Any address whose low 32 bits are not all zero: those are what tell a
// legacy record from a descriptor. The adapter never reads through it.
void* instance_word(FuzzInput& input)
{
    uint64_t bits = static_cast<uint32_t>(input.int32());
    bits = bits << 32 | static_cast<uint32_t>(input.int32());
    if ((bits & 0xFFFFFFFFu) == 0) {
        bits |= 1;
    }
    return reinterpret_cast<void*>(static_cast<uintptr_t>(bits));
}

bool is_nearest_single(float single, double value)
{
    const double error = std::fabs(static_cast<double>(single) - value);
    return error <= std::fabs(static_cast<double>(std::nextafter(single, FLT_MAX)) - value)
           && error <= std::fabs(static_cast<double>(std::nextafter(single, 0.0f)) - value);
}

enum Command { BEGIN, STEP, CONFIG, FINISH, FAIL_ALLOCATION, RELEASE, COMMAND_COUNT };

class LegacySession {
public:
    LegacySession(FuzzInput& input, AllocationBudget& budget) : input_(input), budget_(budget)
    {
        record_ = static_cast<LegacyModule*>(std::calloc(1, sizeof(LegacyModule)));
        *record_ = LegacyModule{instance_word(input), witness_release, witness_begin, witness_step, witness_finish,
                                witness_property};
        instance_ = record_->instance;
    }

    // Releases a record still live at the end of the input, with memory to do it.
    ~LegacySession()
    {
        if (record_ != nullptr) {
            budget_.fail_after(-1);
            budget_.new_call();
            release();
            require(released(), "a legacy record could not be released with memory to spare");
        }
    }

    LegacySession(const LegacySession&) = delete;
    LegacySession& operator=(const LegacySession&) = delete;

    bool released() const { return record_ == nullptr; }

    // The adapter of a command that follows a failing allocation cannot be made.
    void run_command()
    {
        budget_.new_call();
        const uint8_t command = input_.byte() % COMMAND_COUNT;
        witness.answer = input_.int32();
        witness.hands_over_block = input_.byte() % 2 == 0;
        switch (command) {
        case BEGIN:
            begin();
            break;
        case STEP:
            step();
            break;
        case CONFIG:
            config();
            break;
        case FINISH:
            finish();
            break;
        case FAIL_ALLOCATION:
            budget_.fail_after(0);
            break;
        case RELEASE:
            release();
            break;
        }
    }

private:
    // The adapter is a current-layout record whose instance is the legacy
    // record and whose create slot makes nothing.
    void check_adapter(const ModuleDescriptor& adapter)
    {
        require(adapter.layout_marker == 0 && adapter.tag_a == 1 && adapter.tag_b == 0 && adapter.spare == 0,
                "the adapter's fixed words are wrong");
        require(adapter.instance == record_, "the adapter's instance is not the legacy record");
        require(adapter.property != nullptr, "the adapter has no property slot");
        const int before = witness.calls;
        require(adapter.create("x") == nullptr && witness.calls == before, "the adapter's create made something");
    }

    // Resolves the record as a command does; null when the adapter could not
    // be allocated, and then no routine may have been called.
    template <typename Use>
    void with_adapter(Use use)
    {
        const int before = witness.calls;
        ResolvedModule module(record_);
        require(module.is_legacy(), "a legacy record was taken for a descriptor");
        if (!module.ok()) {
            require(witness.calls == before, "a routine was called without an adapter");
            return;
        }
        check_adapter(*module.descriptor());
        use(*module.descriptor());
        require(witness.calls == before + 1, "a command did not call its routine exactly once");
        require(witness.instance == instance_, "a routine did not get the record's instance");
    }

    // As mdx_begin for a legacy handle: the rate positive, finite and
    // within single precision.
    void begin()
    {
        const double frame_size = input_.number();
        const double sample_rate = input_.number();
        const double samples = std::trunc(frame_size + 0.1);
        if (!std::isfinite(frame_size) || !(samples >= 0 && samples <= INT32_MAX)) {
            return;
        }
        if (!(sample_rate > 0 && sample_rate <= FLT_MAX)) {
            return;
        }
        const auto frame = static_cast<int32_t>(samples);
        with_adapter([&](const ModuleDescriptor& adapter) {
            const int32_t result = adapter.begin(adapter.instance, frame, sample_rate);
            require(witness.frame_size == frame, "begin got another frame size");
            require(is_nearest_single(witness.sample_rate, sample_rate), "begin got no nearest single rate");
            require(result == (witness.answer == frame ? 0 : 1), "legacy_begin's result is wrong");
        });
    }

    // As mdx_step: the module may write into the supplied buffer or hand
    // over a block of its own, which the command frees.
    void step()
    {
        with_adapter([&](const ModuleDescriptor& adapter) {
            double input = input_.number();
            double supplied = 0;
            double* in = &input;
            double* out = &supplied;
            const int32_t result = adapter.step(adapter.instance, &in, &out);
            require(witness.in == &in && witness.out == &out, "step did not get the command's pointers");
            require(result == witness.answer, "step's count was changed");
            if (out != &supplied) {
                std::free(out);
            }
        });
    }

    // Any name, any value and any operation code pass through unchanged.
    void config()
    {
        const std::string name = input_.text(24);
        const int32_t op = input_.byte() < 200 ? PROP_SET : input_.int32();
        with_adapter([&](const ModuleDescriptor& adapter) {
            double value = input_.number();
            const int32_t result = adapter.property(adapter.instance, name.c_str(), &value, op);
            require(witness.name == name.c_str() && witness.value == &value && witness.op == op,
                    "property did not get the command's arguments");
            require(result == witness.answer, "property's status was changed");
        });
    }

    void finish()
    {
        with_adapter([&](const ModuleDescriptor& adapter) {
            require(adapter.finish(adapter.instance) == witness.answer, "finish's result was changed");
        });
    }

    // As mdx_release: release(record, 0, -1) once, then the record and the
    // adapter are freed.
    void release()
    {
        const int before = witness.calls;
        ResolvedModule module(record_);
        if (!module.ok()) {
            require(witness.calls == before, "a routine was called without an adapter");
            return;
        }
        LegacyModule* const record = record_;
        module.release();
        record_ = nullptr;
        require(witness.calls == before + 1, "release did not call the release routine exactly once");
        require(witness.record == record && witness.release_zero == 0 && witness.release_minus_one == -1,
                "release did not get (record, 0, -1)");
    }

    FuzzInput& input_;
    AllocationBudget& budget_;
    LegacyModule* record_;
    void* instance_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    witness = Witness{};
    FuzzInput input(data, size);
    AllocationBudget budget;
    LegacySession session(input, budget);
    for (int command = 0; command < COMMANDS_PER_INPUT && !input.exhausted() && !session.released(); ++command) {
        session.run_command();
    }
    return 0;
}
