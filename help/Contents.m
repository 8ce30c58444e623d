% Spiking elements: spiking neural elements, frame by frame.
% mdx_version gives the version of the plug-ins in this folder.
%
% Models (each returns a handle that the commands below drive)
%   open_spikesum    - Make a shot-noise threshold neuron, or a population of them.
%   open_refgen      - Make a refractory spike generator.
%   open_poissgen    - Make a Poisson spike generator.
%
% Commands
%   mdx_config       - Set named properties of a module.
%   mdx_begin        - Start a run of a module: fix its frame size and sample rate.
%   mdx_step         - Process one frame of a module.
%   mdx_finish       - End the run of a module.
%   mdx_release      - Destroy a module and free its handle.
%   spikesum_batch   - Run a shot-noise neuron once over a whole input.
%
% Spike trains
%   split_trains     - Split a spike-time list into a cell array of spike trains.
%   join_frames      - Spike trains of successive frames joined into absolute time.
%   convergent_wiring - Inputs of a neuron population fed by a fibre population.
%
% Analyses
%   train_rate       - Discharge rate of spike trains over a window.
%   train_psth       - Peri-stimulus time histogram of spike trains.
%   vector_strength  - Phase locking of spikes to a periodic stimulus.
%   period_histogram - Spikes counted by their phase in the cycle of a stimulus.
%   isi_histogram    - Histogram of the intervals between successive spikes.
%   isi_cv           - Coefficient of variation of the intervals between spikes.
%   fano_factor      - Variance over mean of spike counts in counting windows.
%   rate_level       - Rate-level function: mean discharge rate at each stimulus level.
%
% Sweeps
%   mdx_sweep        - Run a task over a list of parameter sets, serially or in parallel.
%   sweep_seed       - The seed MDX_SWEEP gives task K of a sweep with base seed BASE.
%
% The toolkit
%   mdx_version      - The version of the spiking elements toolkit.
