function expect_warning(call, identifier, text)
  % Calls `call` and fails unless its last warning has `identifier` and `text`,
  % apart from the command's name that the host puts before it.
  lastwarn('', '');
  state = warning('on', identifier);
  restore = onCleanup(@() warning(state));
  evalc('call();');
  [message, id] = lastwarn();
  message = regexprep(message, '^[a-z_]+: ', '');  % the host names the command
  if ~strcmp(id, identifier) || ~strcmp(message, text)
    error('test:noWarning', 'expected warning %s "%s", got %s "%s"', identifier, text, id, message);
  end
end
