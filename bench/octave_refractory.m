function spikes = octave_refractory(rate, sample_rate)
% spikes = octave_refractory(rate, sample_rate)
%   Spike times (seconds) with a dead time of 0.75 ms and two-exponential
%   recovery (0.5 with 1 ms, 0.5 with 12.5 ms) for a discharge rate signal
%   (spikes per second, one value per sample), written the way an Octave
%   user would: the model is sequential, so it is a loop over the samples.
  period = 1 / sample_rate;
  dead_time = 0.75e-3;
  fast_decay = exp(-period / 1e-3);
  slow_decay = exp(-period / 12.5e-3);
  fast = 0;
  slow = 0;
  since_spike = Inf;
  threshold = -log(rand());
  spikes = zeros(ceil(numel(rate) * period / dead_time) + 1, 1);
  count = 0;
  for sample = 1:numel(rate)
    if since_spike > dead_time
      fast = fast * fast_decay;
      slow = slow * slow_decay;
      drive = rate(sample) * period * (1 - fast - slow);
      if threshold >= drive
        threshold = threshold - drive;
      else
        offset = period * threshold / drive;
        count = count + 1;
        spikes(count) = (sample - 1) * period + offset;
        since_spike = -offset;
        fast = 0.5;
        slow = 0.5;
        threshold = -log(rand());
      end
    end
    since_spike = since_spike + period;
  end
  spikes = spikes(1:count);
end
