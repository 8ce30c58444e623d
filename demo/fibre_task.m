function result = fibre_task(param, seed)
%FIBRE_TASK  One task of the sweep demo: a class of fibres at one level.
%   RESULT = FIBRE_TASK(PARAM, SEED) drives PARAM.fibres refractory
%   generators, each a fibre of spontaneous rate PARAM.spont, with the
%   rate that a tone of PARAM.tone Hz at PARAM.level dB gives (see
%   FIBRE_DRIVE), for PARAM.duration seconds frame by frame, and returns
%   each fibre's mean rate (spikes/s) and vector strength at the tone in
%   RESULT.rate and RESULT.strength, and its spike count in RESULT.spikes.
%
%   Fibre k draws the stream of seed SEED + k - 1: the stream that a
%   generator of several fibres gives its k-th fibre, so that one such
%   handle can take the place of the loop over fibres.
%
%   See also SWEEP_DEMO, MDX_SWEEP.
frames = round(param.duration * param.sample_rate / param.frame_size);
frame_duration = param.frame_size / param.sample_rate;
drive = fibre_drive(param, frames * param.frame_size);
result = struct('rate', zeros(1, param.fibres), 'strength', zeros(1, param.fibres), ...
                'spikes', zeros(1, param.fibres));
for k = 1:param.fibres
  train = join_frames(run_fibre(param, seed + k - 1, drive, frames), frame_duration);
  result.rate(k) = train_rate(train, [0, frames * frame_duration]);
  result.strength(k) = vector_strength(train, param.tone);
  result.spikes(k) = numel(train{1});
end
end

function frames_out = run_fibre(param, seed, drive, frames)
% One fibre, frame by frame: what mdx_step gave for each frame.
g = open_refgen(sprintf('seed=%d', seed));
release = onCleanup(@() mdx_release(g));
mdx_config(g, 'spont', param.spont);
mdx_begin(g, param.frame_size, param.sample_rate);
frames_out = cell(1, frames);
for f = 1:frames
  frames_out{f} = mdx_step(g, drive((f - 1) * param.frame_size + (1:param.frame_size)));
end
mdx_finish(g);
end
