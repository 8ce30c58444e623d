function bins = bin_count(duration, width, command, limit)
% How many bins of WIDTH cover 0 to DURATION: ceil(DURATION / WIDTH), with
% a DURATION on an edge (as BIN_OF takes edges) ending at that edge. More
% than LIMIT bins are refused: their counts could not be held.
[bins, on_edge] = bin_of(duration, width);
bins = max(1, bins - on_edge);
if bins > limit
  error(['mdx:' command ':tooManyBins'], ...
        '%.0f bins of %g s over %g s: at most %d bins can be held (wider bins or a shorter span expected)', ...
        bins, width, duration, limit);
end
end
