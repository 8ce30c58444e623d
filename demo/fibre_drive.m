function rate = fibre_drive(param, samples)
%FIBRE_DRIVE  The discharge rate that drives a fibre of the sweep demo.
%   RATE = FIBRE_DRIVE(PARAM, SAMPLES) gives SAMPLES values, in spikes per
%   second at PARAM.sample_rate: the fibre's spontaneous rate PARAM.spont
%   plus a half-wave rectified tone of PARAM.tone Hz, whose mean grows with
%   the level PARAM.level (dB) as a sigmoid from the fibre's threshold
%   PARAM.threshold (dB) over a dynamic range of about 30 dB, up to
%   PARAM.driven spikes/s.
t = (0:samples - 1) / param.sample_rate;
driven = param.driven / (1 + exp(-(param.level - param.threshold - 15) / 4));
rate = param.spont + driven * pi * max(0, sin(2 * pi * param.tone * t));
end
