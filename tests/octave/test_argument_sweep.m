% Every command with a table of wrong arguments. Each call must end in an
% error with an mdx: identifier, or in what the command documents for it (a
% warning of mdx_config, the loaders taking any argument, the batch command's
% help text); Octave must survive all of them; and the handles made before
% the sweep must give afterwards what they would have given without it.
% Calls the commands accept would change the handle they are given, so they
% go to a scratch handle made like the live one.
function test_argument_sweep()
calls = 0;  % every call of the sweep, counted for the closing line

% The live handles, and what each gives for frames 1 to 6 by a twin that
% the sweep never sees.
model_kinds = {'spikesum', 'refgen', 'poissgen'};
live = struct();
expected = struct();
for kind = model_kinds
  twin = open_kind(kind{1});
  expected.(kind{1}) = arrayfun(@(k) mdx_step(twin, frame_of(kind{1}, k)), 1:6, 'UniformOutput', false);
  mdx_release(twin);
  live.(kind{1}) = open_kind(kind{1});
  for k = 1:2
    expect_equal(mdx_step(live.(kind{1}), frame_of(kind{1}, k)), expected.(kind{1}){k}, ...
                 sprintf('%s frame %d before the sweep', kind{1}, k));
  end
end
live.legacy = open_kind('legacy');
open_recorder('log');

% The wrong values. Handles among them: none of them is live. A released
% handle is made anew for each call, right before it.
catalog = {
  'char',          'abc'
  'empty char',    ''
  'long char',     repmat('x', 1, 5000)
  'cell',          {1}
  'struct',        struct('a', 1)
  'logical',       true
  'int32',         int32(5)
  'single',        single(5)
  'complex',       1 + 2i
  'sparse',        sparse(5)
  'function',      @sin
  'empty',         []
  'empty 0x3',     zeros(0, 3)
  'row',           [1 2 3]
  'oversized',     ones(1000)
  'NaN',           NaN
  'Inf',           Inf
  '-Inf',          -Inf
  'zero',          0
  '-0',            -0
  'huge',          1e308
  '-huge',         -1e308
  'denormal',      5e-324
  'int64 max',     intmax('int64')
  'uint64 0',      uint64(0)
  'uint64 1',      uint64(1)
  'uint64 random', uint64(123456789012345)
  'released',      []
  'neighbour',     live.spikesum + 8
  'handle pair',   [live.spikesum live.refgen]
  'uint32',        uint32(12345)
};

% Where each value goes, and what it must give there: the first outcome
% for every value not named after it. 'ok' is a call the command accepts;
% 'ok:warn:<id>' one it accepts with a warning; 'warn:<id>' a warning and
% nothing else; 'skip' a value that would reach a
% legacy module. All legacy handles share one instance, so no scratch handle
% can stand in for the live one: calls a legacy module would accept are
% skipped.
non_doubles = {'char', 'empty char', 'long char', 'cell', 'struct', 'logical', 'int32', 'single', 'complex', ...
               'sparse', 'function', 'int64 max', 'uint64 0', 'uint64 1', 'uint64 random', 'released', ...
               'neighbour', 'handle pair', 'uint32'};
positive_numbers = {'int32', 'single', 'int64 max', 'uint64 1', 'uint64 random', 'released', 'neighbour', ...
                    'uint32'};

dead = {'uint64 0', 'uint64 1', 'uint64 random', 'released', 'neighbour'};
sweep = {
  % label, kinds, call given a handle and the value, outcomes
  'mdx_begin handle', {'spikesum'}, @(h, v) @() mdx_begin(v, 10, 1000), ...
    outcome_table('mdx:begin:badHandle', 'mdx:begin:deadHandle', dead)
  'mdx_begin frame_size', {'spikesum', 'refgen', 'poissgen', 'legacy'}, @(h, v) @() mdx_begin(h, v, 1000), ...
    outcome_table('mdx:begin:badArgument', 'ok', {'int32', 'single', 'zero', '-0', 'uint64 0', 'uint64 1', ...
                  'uint32'}, 'ok:warn:mdx:begin:emptyFrame', {'denormal'})
  'mdx_begin sample_rate', {'spikesum', 'refgen', 'poissgen'}, @(h, v) @() mdx_begin(h, 10, v), ...
    outcome_table('mdx:begin:badArgument', 'ok', positive_numbers)
  'mdx_begin sample_rate', {'legacy'}, @(h, v) @() mdx_begin(h, 10, v), ...
    outcome_table('mdx:begin:badArgument', 'skip', positive_numbers)
  'mdx_step handle', {'spikesum'}, @(h, v) @() mdx_step(v, [-1 -1]), ...
    outcome_table('mdx:step:badHandle', 'mdx:step:deadHandle', dead)
  'mdx_step signal_in', {'spikesum'}, @(h, v) @() mdx_step(h, v), ...
    outcome_table('mdx:step:inputTooShort', 'mdx:step:badArgument', [non_doubles, {'NaN', 'Inf'}])
  'mdx_step signal_in', {'refgen', 'poissgen'}, @(h, v) @() mdx_step(h, v), ...
    outcome_table('mdx:step:inputTooShort', 'mdx:step:badArgument', non_doubles, 'ok', {'oversized'})
  'mdx_step signal_in', {'legacy'}, @(h, v) @() mdx_step(h, v), ...
    outcome_table('skip', 'mdx:step:badArgument', non_doubles)
  'mdx_step ncols', {'spikesum'}, @(h, v) @() mdx_step(h, [-1 -1], v), ...
    outcome_table('mdx:step:badArgument', 'ok', {'int32', 'single', 'uint64 1', 'uint32'})
  'mdx_step ncols', {'refgen', 'poissgen'}, @(h, v) @() mdx_step(h, ones(1, 50), v), ...
    outcome_table('mdx:step:badArgument', 'ok', {'int32', 'single', 'uint64 1', 'uint32'})
  'mdx_config handle', {'spikesum'}, @(h, v) @() mdx_config(v, 'Threshold', 1), ...
    outcome_table('mdx:config:badHandle', 'mdx:config:deadHandle', dead)
  'mdx_config name', {'spikesum'}, @(h, v) @() mdx_config(h, v, 1), ...
    outcome_table('mdx:config:badName', 'warn:mdx:config:unknownProperty', {'char', 'empty char'}, ...
                  'mdx:config:nameTooLong', {'long char'})
  'mdx_config name', {'legacy'}, @(h, v) @() mdx_config(h, v, 1), ...
    outcome_table('mdx:config:badName', 'skip', {'char', 'empty char'}, 'mdx:config:nameTooLong', {'long char'})
  'mdx_config name', {'poissgen'}, @(h, v) @() mdx_config(h, v, 1), ...
    outcome_table('warn:mdx:config:noProperties')
  'mdx_config values', {'spikesum'}, @(h, v) @() mdx_config(h, 'Threshold', v), ...
    outcome_table('ok', 'mdx:config:badArgument', [non_doubles, {'empty', 'empty 0x3'}], ...
                  'ok:warn:mdx:config:extraValues', {'row', 'oversized'})
  'mdx_config values', {'legacy'}, @(h, v) @() mdx_config(h, 'Gain', v), ...
    outcome_table('skip', 'mdx:config:badArgument', non_doubles)
  'mdx_config values', {'poissgen'}, @(h, v) @() mdx_config(h, 'Threshold', v), ...
    outcome_table('warn:mdx:config:noProperties')
  'mdx_finish handle', {'spikesum'}, @(h, v) @() mdx_finish(v), ...
    outcome_table('mdx:finish:badHandle', 'mdx:finish:deadHandle', dead)
  'mdx_release handle', {'spikesum'}, @(h, v) @() mdx_release(v), ...
    outcome_table('mdx:release:badHandle', 'mdx:release:deadHandle', dead)
  'spikesum_batch spike_in', {'none'}, @(h, v) @() spikesum_batch(v, 1, [1 1e-4], 1e-4, 0.01), ...
    outcome_table('mdx:spikesum_batch:inputTooShort', 'mdx:spikesum_batch:badArgument', ...
                  [non_doubles, {'NaN', 'Inf'}], 'ok', {'-Inf', '-huge'})
  'spikesum_batch N', {'none'}, @(h, v) @() spikesum_batch([1e-3 -1], v, [1 1e-4], 1e-4, 0.01), ...
    outcome_table('mdx:spikesum_batch:badArgument', 'ok', {'uint64 1'})
  'spikesum_batch para', {'none'}, @(h, v) @() spikesum_batch([1e-3 -1], 1, v, 1e-4, 0.01), ...
    outcome_table('mdx:spikesum_batch:badArgument', 'ok', {'row', 'oversized'})
  'spikesum_batch tdres', {'none'}, @(h, v) @() spikesum_batch([1e-3 -1], 1, [1 1e-4], v, 0.01), ...
    outcome_table('mdx:spikesum_batch:badArgument', 'ok', [positive_numbers, {'huge'}])
  'spikesum_batch dur', {'none'}, @(h, v) @() spikesum_batch([1e-3 -1], 1, [1 1e-4], 1e-4, v), ...
    outcome_table('mdx:spikesum_batch:badArgument', 'ok', {'int32', 'single', 'zero', '-0', 'denormal', ...
                  'uint64 0', 'uint64 1', 'uint32'})
  'spikesum_batch dead_time', {'none'}, @(h, v) @() spikesum_batch([1e-3 -1], 1, [1 1e-4], 1e-4, 0.01, v), ...
    outcome_table('mdx:spikesum_batch:badArgument', 'ok', [positive_numbers, {'zero', '-0', 'huge', '-huge', ...
                  'denormal', 'uint64 0'}])
};

warning('on', 'mdx:config:unknownProperty');
warning('on', 'mdx:config:noProperties');

for row = 1:size(sweep, 1)
  [label, kinds, make_call, outcomes] = sweep{row, :};
  for kind = kinds
    for entry = 1:size(catalog, 1)
      [name, value] = catalog{entry, :};
      if strcmp(name, 'released')
        value = released_handle();
      end
      want = outcome_for(outcomes, name);
      if strcmp(want, 'skip')
        continue;
      end
      accepted = strncmp(want, 'ok', 2);
      if accepted && strcmp(kind{1}, 'legacy')
        continue;
      end
      if strcmp(kind{1}, 'none')
        target = [];
      elseif accepted
        target = open_kind(kind{1});
      else
        target = live.(kind{1});
      end
      got = attempt(make_call(target, value));
      calls = calls + 1;
      if accepted && ~isempty(target)
        mdx_release(target);
      end
      if ~strcmp(got, regexprep(want, '^ok:', ''))
        error('test:sweep', '%s (%s) with %s: expected %s, got %s', label, kind{1}, name, want, got);
      end
    end
  end
end

% The live handles are as they were: every refusal changed nothing.
for kind = model_kinds
  for k = 3:4
    expect_equal(mdx_step(live.(kind{1}), frame_of(kind{1}, k)), expected.(kind{1}){k}, ...
                 sprintf('%s frame %d after the sweep', kind{1}, k));
  end
end
expect_equal(open_recorder('log'), zeros(0, 4), 'no refused call reached the legacy module');

% Handles whose loader was cleared, each made right before it is used. The
% live Poisson generator goes with them; the others stay.
unloaded_calls = {
  'mdx:begin:deadHandle',   @(u) mdx_begin(u, 10, 1000)
  'mdx:step:deadHandle',    @(u) mdx_step(u, zeros(1, 50))
  'mdx:config:deadHandle',  @(u) mdx_config(u, 'Threshold', 1)
  'mdx:finish:deadHandle',  @(u) mdx_finish(u)
  'mdx:release:deadHandle', @(u) mdx_release(u)
};
for k = 1:size(unloaded_calls, 1)
  unloaded = unloaded_handle();
  got = attempt(@() unloaded_calls{k, 2}(unloaded));
  calls = calls + 1;
  if ~strcmp(got, unloaded_calls{k, 1})
    error('test:sweep', 'unloaded handle: expected %s, got %s', unloaded_calls{k, 1}, got);
  end
end
expect_error(@() mdx_step(live.poissgen, zeros(1, 50)), 'mdx:step:deadHandle');
live = rmfield(live, 'poissgen');
model_kinds = {'spikesum', 'refgen'};

% Wrong argument counts: the usage message, or the batch command's help.
h = live.spikesum;
usage = {
  'mdx:begin:usage',   @() mdx_begin(h)
  'mdx:begin:usage',   @() mdx_begin(h, 1, 2, 3)
  'mdx:begin:usage',   @() mdx_begin()
  'mdx:step:usage',    @() mdx_step(h)
  'mdx:step:usage',    @() mdx_step(h, 1, 2, 3)
  'mdx:step:usage',    @() mdx_step()
  'mdx:config:usage',  @() mdx_config(h)
  'mdx:config:usage',  @() mdx_config(h, 'Threshold')
  'mdx:finish:usage',  @() mdx_finish()
  'mdx:finish:usage',  @() mdx_finish(h, h)
  'mdx:release:usage', @() mdx_release()
  'mdx:release:usage', @() mdx_release(h, h)
};
for k = 1:size(usage, 1)
  got = attempt(usage{k, 2});
  calls = calls + 1;
  if ~strcmp(got, usage{k, 1})
    error('test:sweep', '%s: expected %s, got %s', func2str(usage{k, 2}), usage{k, 1}, got);
  end
end
help_calls = {@() spikesum_batch(), @() spikesum_batch(1, 2, 3, 4), @() spikesum_batch(1, 2, 3, 4, 5, 6, 7)};
for k = 1:numel(help_calls)
  call = help_calls{k};
  printed = evalc('call();');
  calls = calls + 1;
  if isempty(strfind(printed, 'spiketime = spikesum_batch(spike_in, N, para, tdres, dur);'))
    error('test:sweep', 'help call %d printed no help', k);
  end
end

% The loaders take any arguments and ignore all but a first character array.
for loader = cellfun(@str2func, table_loaders(), 'UniformOutput', false)
  for entry = 1:size(catalog, 1)
    for made = {loader{1}(catalog{entry, 2}), loader{1}(catalog{entry, 2}, catalog{entry, 2})}
      calls = calls + 1;
      if ~isa(made{1}, 'uint64') || ~isequal(size(made{1}), [1 1])
        error('test:sweep', '%s with %s gave no handle', func2str(loader{1}), catalog{entry, 1});
      end
      mdx_release(made{1});
    end
  end
end

% The live handles that stayed are as they were.
for kind = model_kinds
  for k = 5:6
    expect_equal(mdx_step(live.(kind{1}), frame_of(kind{1}, k)), expected.(kind{1}){k}, ...
                 sprintf('%s frame %d at the end', kind{1}, k));
  end
  mdx_release(live.(kind{1}));
end
expect_equal(open_recorder('log'), zeros(0, 4), 'no refused call reached the legacy module');
expect_equal(mdx_step(live.legacy, 1), (0:7)', 'the legacy handle after the sweep');
mdx_release(live.legacy);
fprintf('%d calls in the sweep\n', calls);
end

function h = released_handle()
  % Made and released right before it is used: a later loader call may
  % build its module at the same address.
  h = open_spikesum();
  mdx_release(h);
end

function h = unloaded_handle()
  % Clearing a loader destroys all it made, the live handles of its kind too.
  h = open_poissgen();
  clear -f open_poissgen;
end

function h = open_kind(kind)
  % A handle of `kind`, configured and begun as every live one of its kind.
  switch kind
    case 'spikesum'
      h = open_spikesum();
      mdx_config(h, 'NumChannels', 2, 'SynapseStrength', [1 1e-3 1 1e-3], 'Threshold', 1.5, 'dead_time', 1e-4);
      mdx_begin(h, 100, 1e4);
    case 'refgen'
      h = open_refgen('seed=11');
      mdx_config(h, 'Repetition', 2);
      mdx_begin(h, 50, 1000);
    case 'poissgen'
      h = open_poissgen('seed=12');
      mdx_begin(h, 50, 1000);
    case 'legacy'
      h = open_recorder('legacy');
      mdx_begin(h, 8, 1000);
  end
end

function frame = frame_of(kind, k)
  % The k-th frame a handle of `kind` steps over.
  switch kind
    case 'spikesum'
      frame = [(0:4) * 2e-3 + k * 1e-4, -1, (0:3) * 2.5e-3 + 5e-4, -1];
    otherwise
      frame = 150 + 40 * k + 100 * sin((1:50) / (3 + k));
  end
end

function outcomes = outcome_table(default, varargin)
  % A map from value names to outcomes: `default` for all, then each
  % outcome in turn for the names that follow it.
  outcomes = struct('default', default, 'names', {{}}, 'given', {{}});
  for k = 1:2:numel(varargin)
    names = varargin{k + 1};
    outcomes.names = [outcomes.names, names];
    outcomes.given = [outcomes.given, repmat(varargin(k), 1, numel(names))];
  end
end

function outcome = outcome_for(outcomes, name)
  found = find(strcmp(outcomes.names, name), 1, 'last');
  if isempty(found)
    outcome = outcomes.default;
  else
    outcome = outcomes.given{found};
  end
end

function outcome = attempt(call)
  % 'ok', the identifier of the error the call raised, or 'warn:<id>' of
  % the last warning it gave.
  lastwarn('', '');
  try
    evalc('call();');
  catch err
    outcome = err.identifier;
    return;
  end
  [~, id] = lastwarn();
  if isempty(id)
    outcome = 'ok';
  else
    outcome = ['warn:' id];
  end
end
