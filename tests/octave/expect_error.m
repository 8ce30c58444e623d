function expect_error(call, identifier)
  % Calls `call` and fails unless it raises an error with `identifier`.
  try
    call();
  catch err
    if ~strcmp(err.identifier, identifier)
      error('test:wrongError', 'expected error %s, got %s: %s', identifier, err.identifier, err.message);
    end
    return;
  end
  error('test:noError', 'expected error %s, but the call succeeded', identifier);
end
