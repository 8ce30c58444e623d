function result = study_task(param, seed)
%STUDY_TASK  One task of the study: a class of fibres at one level, and the cell they drive.
%   RESULT = STUDY_TASK(PARAM, SEED) drives one refractory generator of
%   PARAM.fibres fibres (seed SEED, spontaneous rate PARAM.spont) with the
%   rate a tone of PARAM.tone Hz at PARAM.level dB gives (STUDY_DRIVE),
%   frame by frame for PARAM.frames frames, and feeds the first
%   PARAM.convergence fibres of each frame to a shot-noise cell
%   (OPEN_SPIKESUM). RESULT holds, over the whole run, each fibre's rate
%   (fibre_rates, spikes/s), the vector strength of the fibres' pooled
%   spikes at the tone (fibre_strength), and the cell's rate (cell_rate)
%   and vector strength (cell_strength).
%
%   The study's Python half (study.py) runs the same task on the same
%   seeds and gives the same numbers.
%
%   See also STUDY, STUDY_DRIVE, MDX_SWEEP.
frame_duration = param.frame_size / param.sample_rate;
run_time = [0, param.frames * frame_duration];
drive = study_drive(param, param.frames * param.frame_size);

fibres = open_refgen(sprintf('seed=%d fibres=%d', seed, param.fibres));
release_fibres = onCleanup(@() mdx_release(fibres));
mdx_config(fibres, 'spont', param.spont);
mdx_begin(fibres, param.frame_size, param.sample_rate);
cell_model = open_spikesum();
release_cell = onCleanup(@() mdx_release(cell_model));
mdx_config(cell_model, 'NumChannels', param.convergence);
mdx_config(cell_model, 'SynapseStrength', repmat(param.synapse, 1, param.convergence));
mdx_config(cell_model, 'Threshold', 1);
mdx_begin(cell_model, param.frame_size, param.sample_rate);

fibre_frames = cell(1, param.frames);
cell_frames = cell(1, param.frames);
for f = 1:param.frames
  fibre_frames{f} = mdx_step(fibres, drive((f - 1) * param.frame_size + (1:param.frame_size)));
  % The first trains of the list, as they come: the cell's channels.
  ends = find(fibre_frames{f} < 0, param.convergence);
  cell_frames{f} = mdx_step(cell_model, fibre_frames{f}(1:ends(end)));
end
fibre_trains = join_frames(fibre_frames, frame_duration);
cell_train = join_frames(cell_frames, frame_duration);
[~, result.fibre_rates] = train_rate(fibre_trains, run_time);
result.fibre_strength = vector_strength(fibre_trains, param.tone);
result.cell_rate = train_rate(cell_train, run_time);
result.cell_strength = vector_strength(cell_train, param.tone);
end
