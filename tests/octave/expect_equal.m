function expect_equal(actual, expected, what)
  % Fails unless `actual` equals `expected` in class, size and every bit.
  if ~strcmp(class(actual), class(expected)) || ~isequal(size(actual), size(expected)) ...
      || ~isequaln(actual, expected)
    error('test:notEqual', '%s: expected %s %s, got %s %s', what, mat2str(size(expected)), ...
          class(expected), mat2str(size(actual)), class(actual));
  end
end
