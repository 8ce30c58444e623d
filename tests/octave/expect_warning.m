function expect_warning(call, identifier, text)
  % Calls `call` and fails unless its last warning has `identifier` and `text`.
  lastwarn('', '');
  state = warning('off', identifier);
  cleanup = onCleanup(@() warning(state));
  call();
  [message, id] = lastwarn();
  if ~strcmp(id, identifier) || ~strcmp(message, text)
    error('test:noWarning', 'expected warning %s "%s", got %s "%s"', identifier, text, id, message);
  end
end
