function rate = study_drive(param, samples)
%STUDY_DRIVE  The discharge rate that drives the fibres of the study.
%   RATE = STUDY_DRIVE(PARAM, SAMPLES) gives SAMPLES values, in spikes per
%   second at PARAM.sample_rate: the spontaneous rate PARAM.spont plus a
%   half-wave rectified tone of PARAM.tone Hz whose mean grows with the
%   level PARAM.level (dB) as a sigmoid from the class's threshold
%   PARAM.threshold (dB), up to PARAM.driven spikes/s. Each time is the
%   sample's index divided by the sample rate, element by element, as the
%   Python half computes it, so that both drive the fibres with the same
%   bits.
%
%   See also STUDY_TASK.
t = (zeros(1, samples) + (0:samples - 1)) / param.sample_rate;
driven = param.driven / (1 + exp(-(param.level - param.threshold - 15) / 4));
rate = param.spont + driven * pi * max(0, sin(2 * pi * param.tone * t));
end
