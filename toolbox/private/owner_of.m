function owner = owner_of(lengths)
% For pieces of LENGTHS laid end to end, the piece each element belongs to
% (a column): repelem(1:numel(lengths), lengths), in a few built-in calls.
lengths = reshape(lengths, 1, []);
owner = zeros(sum(lengths), 1);
filled = find(lengths > 0);
if isempty(filled)
  return;
end
starts = cumsum([1, lengths(1:end - 1)]);
owner(starts(filled)) = diff([0, filled]);
owner = cumsum(owner);
end
