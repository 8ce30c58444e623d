function s = string(text)
  % Octave has no string class: this stand-in of MATLAB's holds one text
  % per element and turns back into it with char().
  s = class(struct('text', text), 'string');
end
