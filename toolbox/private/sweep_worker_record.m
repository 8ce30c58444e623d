function width = sweep_worker_record()
% Octave only: the width in characters of the record that tells a worker
% of a local sweep the number of its next chunk.
width = 20;
end
