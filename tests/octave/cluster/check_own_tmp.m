function check_own_tmp(machine_tmp)
% The cluster's processes see a /tmp of their own, not the machine's
% (MACHINE_TMP, the stat record of the machine's /tmp), so that the files
% its servers write there under names one can guess are out of other
% users' reach.
here = stat('/tmp');
if here.dev == machine_tmp.dev && here.ino == machine_tmp.ino
  error('test:cluster', 'the cluster runs in the machine''s own /tmp');
end
end
