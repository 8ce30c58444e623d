function text = char(s)
  if numel(s) ~= 1
    error('test:string', 'char of a string array is not one text');
  end
  text = s.text;
end
