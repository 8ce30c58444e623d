% The loaders: every call gives a fresh uint64 handle, whatever it is given.
loaders = {@open_spikesum};
if exist('open_refgen', 'file'), loaders{end+1} = @open_refgen; end
if exist('open_poissgen', 'file'), loaders{end+1} = @open_poissgen; end

for k = 1:numel(loaders)
  open_model = loaders{k};
  name = func2str(open_model);
  calls = {@() open_model(), @() open_model(5), @() open_model('abc'), @() open_model(''), ...
           @() open_model('abc', 1, {}), @() open_model([1 2; 3 4], 'ignored')};
  handles = zeros(1, numel(calls), 'uint64');
  for c = 1:numel(calls)
    h = calls{c}();
    if ~isa(h, 'uint64') || ~isequal(size(h), [1 1]) || isreal(h) == 0
      error('test:handle', '%s call %d: expected a real 1x1 uint64 handle, got %s %s', ...
            name, c, mat2str(size(h)), class(h));
    end
    handles(c) = h;
  end
  if numel(unique(handles)) ~= numel(handles)
    error('test:handle', '%s: two calls gave the same handle', name);
  end

  % Asked for no result, the handle is still assigned (to ans).
  clear ans;
  open_model();
  if ~exist('ans', 'var') || ~isa(ans, 'uint64')
    error('test:handle', '%s: no handle assigned when no result was requested', name);
  end
  handles(end+1) = ans;

  if exist('mdx_release', 'file')
    for h = handles
      mdx_release(h);
    end
  end
end

% Clearing a loader destroys what it made: its handles are dead from then on.
% (A function handle to a loader keeps it loaded, and its handles live.)
clear loaders open_model calls;
if exist('mdx_release', 'file')
  h = open_spikesum();
  clear open_spikesum;
  expect_error(@() mdx_release(h), 'mdx:release:deadHandle');
  expect_error(@() mdx_begin(h, 10, 1000), 'mdx:begin:deadHandle');
  h = open_spikesum();
  clear functions;
  expect_error(@() mdx_step(h, -1), 'mdx:step:deadHandle');
end
