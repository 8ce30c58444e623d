function mb = resident_mb()
% The resident memory of this Octave, in MB, as the system counts it.
  status = fileread('/proc/self/status');
  kilobytes = regexp(status, 'VmRSS:\s*(\d+)\s*kB', 'tokens', 'once');
  mb = str2double(kilobytes{1}) / 1024;
end
