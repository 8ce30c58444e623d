function spikes = octave_poisson(rate, sample_rate)
% spikes = octave_poisson(rate, sample_rate)
%   Poisson spike times (seconds) for a discharge rate signal (spikes per
%   second, one value per sample, 0 or above), written the way an Octave
%   user would: vectorised with cumsum and lookup. The integrated rate is
%   compared with a running sum of exponential thresholds; each crossing is
%   a spike, placed by linear interpolation within its sample.
  expected = [0; cumsum(rate(:)) / sample_rate];
  total = expected(end);
  thresholds = cumsum(-log(rand(ceil(total + 10 * sqrt(total) + 10), 1)));
  while thresholds(end) < total
    thresholds = [thresholds; thresholds(end) + cumsum(-log(rand(numel(thresholds), 1)))];
  end
  thresholds = thresholds(thresholds < total);
  sample = lookup(expected, thresholds);
  within = (thresholds - expected(sample)) ./ (expected(sample + 1) - expected(sample));
  spikes = (sample - 1 + within) / sample_rate;
end
