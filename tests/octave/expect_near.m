function expect_near(actual, expected, tolerance, what)
  % Fails unless `actual` has the size of `expected` and each element lies
  % within `tolerance` of it.
  if ~isequal(size(actual), size(expected)) || any(abs(actual(:) - expected(:)) > tolerance)
    error('test:notNear', '%s: expected %s, got %s', what, mat2str(expected, 6), mat2str(actual, 6));
  end
end
