function lane_request_child(asked, honoured)
  % With MDX_LANES set to `asked`, in a process of its own, since
  % populations choose their lane path once. A request that is honoured
  % warns of nothing. One that is not: single generators and neurons, which
  % have no lanes, warn of nothing; the first population of a generator
  % warns mdx:lanes:notHonoured, naming the value and the path taken (the
  % widest that runs), and the next population does not warn again.
  setenv('MDX_LANES', asked);
  if honoured
    expect_no_warning(@() open_poissgen('fibres=4'));
    disp('lanes checked');
    return;
  end
  expect_no_warning(@() open_poissgen('seed=1'));
  expect_no_warning(@() open_spikesum('neurons=3'));
  lastwarn('', '');
  h = open_poissgen('fibres=4');
  [message, id] = lastwarn();
  expect_equal(id, 'mdx:lanes:notHonoured', 'the identifier');
  message = regexprep(message, '^[a-z_]+: ', '');  % the host names the command
  paths = regexp(message, ['^MDX_LANES is ''' asked ''', which names no lane path that runs here ' ...
                           '\((avx512|avx2|scalar)(, avx2|, scalar)*\): populations take (\w+)$'], 'tokens', 'once');
  if isempty(paths) || ~strcmp(paths{1}, paths{end})
    error('test:lanes', 'the warning does not name ''%s'' and the widest path that runs: %s', asked, message);
  end
  expect_no_warning(@() open_poissgen('fibres=3'));
  mdx_release(h);
  disp('lanes checked');
end

function expect_no_warning(call)
  lastwarn('', '');
  evalc('call();');
  [message, id] = lastwarn();
  if ~isempty(id)
    error('test:lanes', 'unexpected warning %s "%s"', id, message);
  end
end
