%MDX_ANALYSIS  Compute an analysis of spike trains for the toolbox's functions.
%   [...] = MDX_ANALYSIS(NAME, ...) runs the analysis NAME with the
%   arguments and outputs of the function of that name: split_trains,
%   join_frames, train_rate, vector_strength, period_histogram,
%   isi_histogram, isi_cv, fano_factor, rate_level or train_psth. Those
%   functions call it, and their help describes every argument, output and
%   error; call them rather than this plug-in. It gives every output of the
%   analysis, and its errors carry the analysis' own identifiers
%   (mdx:train_rate:badArgument, ...). The Python module computes the same
%   analyses with the same code.
%
%   Example:
%      [rate, per_train] = mdx_analysis('train_rate', {[0.01 0.02], 0.3}, [0 1])
%      % the same as train_rate({[0.01 0.02], 0.3}, [0 1]): 1.5 and [2 1]
%
%   Errors (identifier mdx:analysis:<what>, else those of the analysis):
%      usage  NAME is not the name of an analysis
%
%   See also SPLIT_TRAINS, JOIN_FRAMES, TRAIN_RATE, TRAIN_PSTH.

%!test
%! [rate, per_train] = mdx_analysis ('train_rate', {[0.01 0.02], 0.3}, [0 1]);
%! assert ({rate, per_train}, {1.5, [2 1]});
%!error id=mdx:analysis:usage mdx_analysis ('no_such_analysis', 1)
%!error id=mdx:train_rate:usage mdx_analysis ('train_rate', {0.1})
