/*
 * Turns rates into spike times by spending each sample's drive against a random threshold, and
 * draws a new threshold after each spike. In both generators begin must run before step, as it
 * sets the frame size and period and takes the first integers from the source. The threshold then
 * carries over from sample to sample and from step to step, while spike times count from the start
 * of the frame. The order of draws and of arithmetic is part of the result, because the tests
 * compare exact doubles.
 */
#include "tests/unit/generators/reference_generators.h"

#include <cmath>

namespace {
double draw_uniform(IntegerSource& source)
{
    const double r = source.draw();
    // The small offsets keep the result strictly between 0 and 1: integer 0 still has a finite
    // logarithm, and 32767 still gives a threshold above 0.
    return (r + 1e-06) / 32767.000002;
}

double draw_threshold(IntegerSource& source, double sample_period)
{
    return -std::log(draw_uniform(source)) / sample_period;
}

double largest_threshold(double sample_period)
{
    return -std::log((0.0 + 1e-06) / 32767.000002) / sample_period;
}
}  // namespace

void ReferenceRefGen::begin(int32_t frame_size_, double sample_rate)
{
    frame_size = frame_size_;
    sample_period = 1.0 / sample_rate;
    double u1 = draw_uniform(source);
    // A spont of 0 makes this infinite, and the exponentials below then give 0, as if there had
    // never been a spike.
    time_since_spike = (-std::log(u1) / sample_period) / spont;
    fast_decay = std::exp(-sample_period / fast_time_constant);
    slow_decay = std::exp(-sample_period / slow_time_constant);
    if (dead_time >= time_since_spike) {
        fast_term = fast_amplitude;
        slow_term = slow_amplitude;
    } else {
        fast_term = fast_amplitude * std::exp(-(time_since_spike - dead_time) / fast_time_constant);
        slow_term = slow_amplitude * std::exp(-(time_since_spike - dead_time) / slow_time_constant);
    }
    threshold_left = draw_threshold(source, sample_period);
}

std::vector<double> ReferenceRefGen::step(const double* input)
{
    std::vector<double> output;
    for (int32_t repetition_index = 0; repetition_index < repetition; repetition_index++) {
        double frame_offset = 0.0;
        for (int32_t l = 0; l < frame_size; l++) {
            double q = input[l];
            bool dead = dead_time >= time_since_spike;
            // A dead sample neither decays the terms nor spends the threshold; only the clocks at
            // the end of the loop move on.
            if (!dead) {
                fast_term = fast_term * fast_decay;
                slow_term = slow_term * slow_decay;
                double drive = q * ((1 - fast_term) - slow_term);
                // A drive equal to the threshold leaves exactly 0, which means a spike at the
                // start of the next live sample. The separate test for 0 also avoids dividing 0 by
                // 0 below.
                if (threshold_left >= drive && threshold_left != 0.0) {
                    threshold_left = threshold_left - drive;
                } else {
                    double fraction = threshold_left == 0.0 ? 0.0 : threshold_left / drive;
                    double offset = sample_period * fraction;
                    output.push_back(frame_offset + offset);
                    // The full period added at the end of the loop turns this into the time from
                    // spike to sample end: with a 1 ms period and an offset of 0.25 ms, 0.75 ms.
                    time_since_spike = -offset;
                    fast_term = fast_amplitude;
                    slow_term = slow_amplitude;
                    threshold_left = draw_threshold(source, sample_period);
                }
            }
            frame_offset = frame_offset + sample_period;
            time_since_spike = time_since_spike + sample_period;
        }
        output.push_back(-1.0);
    }
    return output;
}

void ReferencePoissGen::begin(int32_t frame_size_, double sample_rate)
{
    frame_size = frame_size_;
    sample_period = 1.0 / sample_rate;
    threshold_left = draw_threshold(source, sample_period);
}

std::vector<double> ReferencePoissGen::step(const double* input)
{
    std::vector<double> output;
    double frame_offset = 0.0;
    for (int32_t l = 0; l < frame_size; l++) {
        double q = input[l];
        if (threshold_left > q) {
            threshold_left = threshold_left - q;
        } else {
            double remaining_drive = q;
            double remaining_time = sample_period;
            // Here f is the share of drive and time still left after the spike. A threshold of 0
            // gives f = 1, a spike that uses up nothing.
            while (threshold_left < remaining_drive || threshold_left == 0.0) {
                double f = threshold_left == 0.0 ? 1.0 : 1 - threshold_left / remaining_drive;
                // A drive that not even the largest threshold (r = 0) can
                // shrink would repeat for ever: the rest of it is dropped.
                if (f == 1.0 && threshold_left != 0.0 &&
                    1 - largest_threshold(sample_period) / remaining_drive == 1.0) {
                    remaining_drive = 0.0;
                    break;
                }
                remaining_time = remaining_time * f;
                remaining_drive = remaining_drive * f;
                output.push_back(frame_offset + sample_period - remaining_time);
                threshold_left = draw_threshold(source, sample_period);
            }
            // The loop ends with a threshold no smaller than the drive, so this cannot go below 0.
            threshold_left = threshold_left - remaining_drive;
        }
        frame_offset = frame_offset + sample_period;
    }
    output.push_back(-1.0);
    return output;
}
