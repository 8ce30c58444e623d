/*
 * Checks the start of a run in two stages: frame size and sample rate before the module begins,
 * and afterwards whether it really has a run. The whole sample count from check_frame_size is what
 * the later checks work with. An empty Failure or Warning means there is nothing to report.
 */
#include "commands/begin_checks.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>

#include "module/run_limits.h"

Failure check_frame_size(double frame_size, FrameSize* frame)
{
    // The 0.1 absorbs small shortfalls without rounding to nearest: 63.95 gives 64, but 63.5 gives
    // 63. A slightly negative size such as -0.5 truncates to zero and passes; NaN is refused
    // below.
    const double samples = std::trunc(frame_size + 0.1);
    if (!(samples >= 0 && samples <= INT32_MAX)) {
        return refuse_argument(BEGIN_COMMAND, "badArgument", BEGIN_FRAME_SIZE, "0 to %d samples expected, got %g",
                               INT32_MAX, frame_size);
    }
    *frame = FrameSize{frame_size, static_cast<int32_t>(samples)};
    return Failure{};
}

Failure check_sample_rate(int32_t frame_samples, double sample_rate, bool single_precision)
{
    // Tested before the cast below, because converting a double beyond float's range is undefined.
    const bool fits_module = !single_precision || std::fabs(sample_rate) <= FLT_MAX;
    // The rate is judged as a single-precision module would receive it: 1e-50 turns into 0 as a
    // float.
    const double delivered = single_precision && fits_module ? static_cast<double>(static_cast<float>(sample_rate))
                                                             : sample_rate;
    if (fits_module && is_runnable_frame(frame_samples, delivered)) {
        return Failure{};
    }
    // The lowest rate keeps the frame duration finite (in single precision,
    // the rate above 0 there), the highest a generator's threshold.
    const double lowest = single_precision ? static_cast<double>(std::numeric_limits<float>::denorm_min())
                                           : std::max(frame_samples, 1) / DBL_MAX;
    const double highest = single_precision ? static_cast<double>(FLT_MAX) : MAX_SAMPLE_RATE;
    // The two bounds only word the message; is_runnable_frame has already decided.
    return refuse_argument(BEGIN_COMMAND, "badArgument", BEGIN_SAMPLE_RATE,
                           "a rate from about %.4g to %.4g samples per second expected for frames of %d samples, "
                           "got %g",
                           lowest, highest, frame_samples, sample_rate);
}

Failure check_run_started(const FrontWords& words, InputCheck check, const void* instance, int32_t frame_samples,
                          double sample_rate)
{
    // Passing no values asks only about the start. A module without a check counts as started.
    const InputVerdict verdict = check == nullptr ? InputVerdict{} : check(instance, nullptr, 0);
    if (check == nullptr || verdict.status != INPUT_NOT_STARTED) {
        return Failure{};
    }
    // A positive `found` is the number of the member that could not start, and the unit decides
    // what to call it.
    if (verdict.found > 0) {
        const char* part = verdict.unit == INPUT_UNIT_TRAINS ? "neuron" : "fibre";
        return fail(BEGIN_COMMAND, "notStarted",
                    "%s %lld could not start a run of %d samples per frame at %g samples per second, so the %s "
                    "has no run now: a population runs only when every %s can",
                    part, static_cast<long long>(verdict.found), frame_samples, sample_rate, words.module, part);
    }
    return fail(BEGIN_COMMAND, "notStarted",
                "the %s could not start a run of %d samples per frame at %g samples per second and has no run now",
                words.module, frame_samples, sample_rate);
}

Warning empty_frame_warning(const FrameSize& frame)
{
    // An explicit 0 draws no warning, but 0.5 does, since it truncates to 0 samples.
    if (!(frame.given > 0 && frame.samples == 0)) {
        return Warning{};
    }
    return caution(BEGIN_COMMAND, "emptyFrame",
                   "frame_size %g gives frames of 0 samples (it counts samples per frame, not seconds)", frame.given);
}
