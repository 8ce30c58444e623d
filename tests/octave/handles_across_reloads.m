function handles_across_reloads()
  % Run in a child Octave process by test_handle_lifetime: makes handles
  % before and after each way of unloading the plug-ins, fails unless every
  % id is new and every handle made before an unload is dead after it, then
  % prints the handles still live, one per line as two uint32 words, for the
  % parent to try.
  before = [open_refgen('seed=1'), open_spikesum()];
  clear functions;
  after_functions = [open_spikesum(), open_refgen(), open_poissgen()];
  expect_all_dead(before);
  % From the base workspace, so that this function keeps its variables.
  evalin('base', 'clear all');
  after_all = [open_poissgen(), open_spikesum(), open_refgen()];
  expect_all_dead([before, after_functions]);

  made = [before, after_functions, after_all];
  if numel(unique(made)) ~= numel(made)
    error('test:handle', 'an id was given twice across unloads: %s', sprintf('%lu ', made));
  end
  for h = after_all
    mdx_finish(h);  % refuses a handle that is not live
  end
  fprintf('%u %u\n', typecast(after_all, 'uint32'));
end

function expect_all_dead(handles)
  for h = handles
    expect_dead_everywhere(h);
  end
end
