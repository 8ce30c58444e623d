% Octave only: the sweeps run on Octave's parallel package.
% mdx_sweep on a cluster of two Octave servers on this machine, started on
% a private network as an unprivileged account (see scripts/local_cluster.sh):
% the checks in cluster/cluster_checks.m run in a client Octave on that
% network.
here = fileparts(mfilename('fullpath'));
machine_tmp = stat('/tmp');
call = sprintf('check_own_tmp(struct("dev", %d, "ino", %d)); cluster_checks(hosts)', machine_tmp.dev, machine_tmp.ino);
command = sprintf('timeout -k 10 700 bash ''%s'' ''%s'' ''%s'' ''%s'' ''%s'' 2>&1', ...
                  fullfile(here, '..', '..', 'scripts', 'local_cluster.sh'), ...
                  fullfile(OCTAVE_HOME(), 'bin', 'octave-cli'), fileparts(which('mdx_sweep')), here, call);
[status, output] = system(command);
if status == 77
  fprintf('test_sweep_cluster skipped: %s', output);
  return;
end
if status ~= 0
  error('test:cluster', 'the cluster checks failed (status %d):\n%s', status, output);
end
