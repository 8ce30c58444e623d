function seeds = sweep_seed(base, k)
%SWEEP_SEED  The seed MDX_SWEEP gives task K of a sweep with base seed BASE.
%   SEEDS = SWEEP_SEED(BASE, K) returns, for each element of K, the seed of
%   that task: the K-th output of the SplitMix64 generator started at BASE,
%   shifted right by 11 bits. It depends on BASE and K alone, never on how
%   the tasks were split among workers, so task K can be rerun by itself:
%      task(params{k}, sweep_seed(base, k))
%   gives what task K gave inside the sweep. Seeds are whole numbers from 0
%   to 2^53 - 1, held exactly as doubles, so sprintf('seed=%d', seed) writes
%   them in full. Python's spiking_elements.sweep_seed(base, k) gives the
%   same numbers, and its sweep gives params[i] the seed of task k = i + 1.
%
%   A task with F fibres (one generator opened with fibres=F, or F
%   generators seeded seed, seed + 1, ...) draws the F consecutive streams
%   seed to seed + F - 1. Seeds are spread over 0 to 2^53 - 1 as if drawn
%   at random, so two tasks' streams meet only when their seeds lie less
%   than F apart: for N tasks of F fibres each, the chance that any two
%   tasks share a stream is about N^2 * F / 2^53 (1000 tasks of 100 fibres:
%   1e-8; 100000 tasks of 1000 fibres: 1e-3).
%
%   BASE is a whole number from 0 to 2^53 - 1; K holds whole numbers from 1
%   to 2^53 - 1. SEEDS has the size of K.
%
%   Example:
%      seeds = sweep_seed(1, 1:3)     % [5103132997656651 6717404888216029 8746015278458442]
%      g = open_refgen(sprintf('seed=%d', seeds(2)));   % task 2's generator
%      mdx_release(g);
%
%   Errors (identifier mdx:sweep_seed:<what>):
%      usage        not exactly two arguments
%      badArgument  BASE or K is not a real numeric array of whole numbers
%                   in range
%
%   See also MDX_SWEEP.
if nargin ~= 2
  error('mdx:sweep_seed:usage', 'seeds = sweep_seed(base, k);');
end
check_whole(base, 1, 'base', 0, true);
check_whole(k, 2, 'k', 1, false);

gamma = [hex2dec('7C15') hex2dec('7F4A') hex2dec('79B9') hex2dec('9E37')];
first_factor = [hex2dec('E5B9') hex2dec('1CE4') hex2dec('476D') hex2dec('BF58')];
second_factor = [hex2dec('11EB') hex2dec('1331') hex2dec('49BB') hex2dec('94D0')];

z = limbs_add(repmat(to_limbs(double(base)), numel(k), 1), limbs_multiply(to_limbs(double(k(:))), gamma));
z = limbs_multiply(xor_shifted(z, 30), first_factor);
z = limbs_multiply(xor_shifted(z, 27), second_factor);
z = xor_shifted(z, 31);
seeds = reshape(z(:, 4) * 2^37 + z(:, 3) * 2^21 + z(:, 2) * 2^5 + floor(z(:, 1) / 2^11), size(k));
end

% A 64-bit number is held as four 16-bit limbs, lowest first, one row per
% number: every product and sum below stays exact in doubles.
function limbs = to_limbs(values)
limbs = [mod(values, 2^16), mod(floor(values / 2^16), 2^16), ...
         mod(floor(values / 2^32), 2^16), floor(values / 2^48)];
end

function limbs = carried(sums)
% Carries each limb's overflow into the next; what passes the top is the
% wrap-around of 64-bit arithmetic.
limbs = sums;
for i = 1:3
  carry = floor(limbs(:, i) / 2^16);
  limbs(:, i) = limbs(:, i) - carry * 2^16;
  limbs(:, i + 1) = limbs(:, i + 1) + carry;
end
limbs(:, 4) = mod(limbs(:, 4), 2^16);
end

function limbs = limbs_add(a, b)
limbs = carried(a + b);
end

function limbs = limbs_multiply(a, b)
% The product modulo 2^64 of each row of A and the limbs B (a row, or one
% per row of A).
if size(b, 1) == 1
  b = repmat(b, size(a, 1), 1);
end
sums = zeros(size(a));
for i = 1:4
  for j = 1:5 - i
    product = a(:, i) .* b(:, j);         % below 2^32
    low = mod(product, 2^16);
    sums(:, i + j - 1) = sums(:, i + j - 1) + low;
    if i + j <= 4
      sums(:, i + j) = sums(:, i + j) + (product - low) / 2^16;
    end
  end
end
limbs = carried(sums);
end

function limbs = xor_shifted(z, shift)
% z XOR (z >> shift), limb by limb.
whole = floor(shift / 16);
part = mod(shift, 16);
padded = [z, zeros(size(z, 1), whole + 1)];
shifted = zeros(size(z));
for i = 1:4
  shifted(:, i) = floor(padded(:, i + whole) / 2^part) + mod(padded(:, i + whole + 1), 2^part) * 2^(16 - part);
end
limbs = bitxor(z, shifted);
end

function check_whole(value, position, name, lowest, must_be_scalar)
ok = isnumeric(value) && isreal(value) && ~issparse(value) && ~isempty(value) ...
     && (~must_be_scalar || isscalar(value));
if ok
  v = double(value(:));
  ok = all(v == floor(v)) && all(v >= lowest) && all(v <= 2^53 - 1);
end
if ~ok
  if must_be_scalar
    wanted = 'a whole number from 0 to 2^53 - 1';
  else
    wanted = 'whole numbers from 1 to 2^53 - 1';
  end
  error('mdx:sweep_seed:badArgument', 'bad argument #%d ''%s'' (%s expected, got %s)', ...
        position, name, wanted, describe_argument(value));
end
end
