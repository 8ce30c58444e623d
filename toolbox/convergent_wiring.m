function inputs = convergent_wiring(neurons, varargin)
%CONVERGENT_WIRING  Inputs of a neuron population fed by a fibre population.
%   INPUTS = CONVERGENT_WIRING(M, C, K, SEED) draws convergent wiring: each
%   of M neurons takes C distinct fibres of K at random, drawn from SEED (a
%   whole number from 0 to 2^31 - 2; the same seed gives the same wiring on
%   every host, and no other random stream is touched). It returns the
%   1 x M*C Inputs of a neuron population (OPEN_SPIKESUM('neurons=M')),
%   neuron 1's channels first, for an input that is a generator
%   population's output as it comes: fibre 1's trains, then fibre 2's.
%
%   INPUTS = CONVERGENT_WIRING(M, BLOCK) gives every one of M neurons all
%   the fibres of the vector BLOCK, in its order (C = numel(BLOCK)).
%
%   INPUTS = CONVERGENT_WIRING(..., 'Repetition', R, 'Train', T) reads the
%   fibres' output as R trains per fibre (the fibres' Repetition, 1 by
%   default), of which each channel takes train T of its fibre (1 by
%   default).
%
%   Each neuron needs C channels: set NumChannels to C before Inputs. A
%   frame of the circuit is then two calls:
%      out = mdx_step(cells, mdx_step(fibres, rate));
%
%   Example:
%      fibres = open_refgen('seed=1 fibres=60');
%      cells = open_spikesum('neurons=10');
%      mdx_config(cells, 'NumChannels', 8, 'SynapseStrength', repmat([10e-9 0.5e-3], 1, 8), ...
%                 'Inputs', convergent_wiring(10, 8, 60, 7));
%      mdx_begin(fibres, 1000, 1e5);
%      mdx_begin(cells, 1000, 1e5);
%      rate = 200 + 150 * sin(2 * pi * 100 * (0:999) / 1e5);
%      out = mdx_step(cells, mdx_step(fibres, rate));    % 10 trains, cell 1's first
%      mdx_release(cells);
%      mdx_release(fibres);
%
%      convergent_wiring(2, [3 5])                       % [3 5 3 5]
%
%   Errors (identifier mdx:convergent_wiring:<what>):
%      usage        not 2 arguments, or 4, besides the name-value pairs
%      badArgument  M, C, K, SEED, R or T not a whole number in range (C at
%                   most K), BLOCK not a vector of whole numbers from 1, an
%                   unknown option name
%
%   See also OPEN_SPIKESUM, OPEN_REFGEN, SPLIT_TRAINS.
USAGE = 'inputs = convergent_wiring(M, C, K, SEED) or convergent_wiring(M, BLOCK), then ''Repetition'', R, ''Train'', T';
block_form = nargin == 2 || (nargin > 2 && ischar(varargin{2}));
if nargin < 2 || (~block_form && nargin < 4)
  error('mdx:convergent_wiring:usage', USAGE);
end
check_count(neurons, 1, 1e6, 1, 'M');
if block_form
  block = varargin{1};
  if ~isa(block, 'double') || ~isreal(block) || isempty(block) || ~isvector(block) ...
      || any(~(block >= 1 & block < 2^31) | block ~= floor(block))
    error('mdx:convergent_wiring:badArgument', ...
          'bad argument #2 ''BLOCK'' (a vector of whole numbers from 1 expected, got %s)', describe_argument(block));
  end
  chosen = repmat(block(:), 1, neurons);
  [repetition, train] = read_options(varargin(2:end), 3);
else
  [per_neuron, fibres, seed] = varargin{1:3};
  check_count(fibres, 1, 2^31 - 1, 3, 'K');
  check_count(per_neuron, 1, fibres, 2, 'C');
  check_count(seed, 0, 2^31 - 2, 4, 'SEED');
  [repetition, train] = read_options(varargin(4:end), 5);
  chosen = draw_distinct(neurons, per_neuron, fibres, seed);
end
inputs = reshape((chosen - 1) * repetition + train, 1, []);
end

% The options' values, each checked, the first at argument `first_position`.
function [repetition, train] = read_options(options, first_position)
repetition = 1;
train = 1;
train_position = 0;
if mod(numel(options), 2) ~= 0
  error('mdx:convergent_wiring:usage', 'name-value pairs expected after the wiring''s arguments');
end
for k = 1:2:numel(options)
  name = options{k};
  if ~ischar(name) || ~any(strcmpi(name, {'Repetition', 'Train'}))
    error('mdx:convergent_wiring:badArgument', 'bad argument #%d (''Repetition'' or ''Train'' expected, got %s)', ...
          first_position + k - 1, describe_argument(name));
  end
  if strcmpi(name, 'Repetition')
    repetition = options{k + 1};
    check_count(repetition, 1, 2^31 - 1, first_position + k, 'Repetition');
  else
    train = options{k + 1};
    train_position = first_position + k;
  end
end
if train_position > 0
  check_count(train, 1, repetition, train_position, 'Train');
end
end

% Refuses anything but a whole number from `lowest` to `highest`.
function check_count(value, lowest, highest, position, name)
if ~isa(value, 'double') || ~isreal(value) || ~isscalar(value) || ~(value >= lowest && value <= highest) ...
    || value ~= floor(value)
  error('mdx:convergent_wiring:badArgument', 'bad argument #%d ''%s'' (whole number from %d to %d expected, got %s)', ...
        position, name, lowest, highest, describe_argument(value));
end
end

% For each neuron, `count` distinct fibres of 1..fibres, drawn from a
% Park-Miller stream, which holds exactly in doubles, so that every host
% gives the same wiring. Few of many are drawn until distinct; many of few
% are the first places of a shuffle (Fisher and Yates).
function chosen = draw_distinct(neurons, count, fibres, seed)
state = mod(seed, 2147483646) + 1;
chosen = zeros(count, neurons);
for m = 1:neurons
  if 2 * count <= fibres
    k = 0;
    while k < count
      state = mod(16807 * state, 2147483647);
      pick = 1 + floor(state / 2147483647 * fibres);
      if ~any(chosen(1:k, m) == pick)
        k = k + 1;
        chosen(k, m) = pick;
      end
    end
  else
    order = 1:fibres;
    for k = 1:count
      state = mod(16807 * state, 2147483647);
      pick = k + floor(state / 2147483647 * (fibres - k + 1));
      order([k pick]) = order([pick k]);
    end
    chosen(:, m) = order(1:count);
  end
end
end
