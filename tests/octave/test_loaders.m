% Every loader and the release command must be built: a plug-in that is
% missing fails the suite rather than leave its part untested.
for name = [table_loaders(), {'mdx_release', 'mdx_begin', 'mdx_step'}]
  if exist(name{1}, 'file') ~= 3
    error('test:missingPlugin', 'the plug-in %s is not built or not on the path', name{1});
  end
end

% The loaders: every call gives a fresh uint64 handle, whatever it is given.
loaders = cellfun(@str2func, table_loaders(), 'UniformOutput', false);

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

  for h = handles
    mdx_release(h);
  end
end

% Clearing a loader destroys what it made: its handles are dead from then on.
% (A function handle to a loader keeps it loaded, and its handles live.)
clear loaders open_model calls;
h = open_spikesum();
clear open_spikesum;
expect_error(@() mdx_release(h), 'mdx:release:deadHandle');
expect_error(@() mdx_begin(h, 10, 1000), 'mdx:begin:deadHandle');
h = open_spikesum();
clear functions;
expect_error(@() mdx_step(h, -1), 'mdx:step:deadHandle');
