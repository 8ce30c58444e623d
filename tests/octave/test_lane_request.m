% MDX_LANES: a value that names no path the processor runs is passed over
% with a warning at the first population; a path's name in any case is
% taken without one.
function test_lane_request()
  for request = {{'bogus', false}, {'', true}, {'Scalar', true}}
    [asked, honoured] = request{1}{:};
    [status, output] = run_in_child(sprintf('lane_request_child(''%s'', %d)', asked, honoured));
    if status ~= 0 || isempty(strfind(output, 'lanes checked'))
      error('test:child', 'MDX_LANES=''%s'': the child failed (status %d):\n%s', asked, status, output);
    end
  end
end
