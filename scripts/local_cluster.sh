#!/usr/bin/env bash
# Runs an Octave client against two Octave servers (pserver) on a network
# that exists only for this run, and removes everything when it ends; the
# cluster test and the sweep benchmark use it:
#   scripts/local_cluster.sh OCTAVE_CLI PLUGIN_DIR CODE_DIR CALL
# CODE_DIR (with its subfolders) and PLUGIN_DIR are on the client's path
# and the servers'; CALL is Octave code run in the client with the
# servers' host names in a variable `hosts`, e.g. "cluster_checks(hosts)".
#
# The parallel package of Debian has no TLS, so the servers run without
# authentication; no one else can reach them: the client and each server
# live in network namespaces of their own, joined by a bridge with
# addresses in 127.0.10.0/24, and the servers run as an unprivileged
# account (pserver refuses root). Everything runs in a PID namespace that
# dies with this script, so no server outlives it, whatever ends it, and
# sees a /tmp of its own: a folder made by mktemp -d (mode 700) outside,
# so that no other local user can see or make first the files that the
# servers write there under names one can guess (their pid files).
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 OCTAVE_CLI PLUGIN_DIR CODE_DIR CALL" >&2
  exit 2
fi
octave=$1 plugin_dir=$2 code_dir=$3 call=$4
server_user=mdx-cluster

if [ "$(id -u)" -ne 0 ]; then
  if sudo -n true 2>/dev/null; then
    exec sudo -n "$0" "$@"
  fi
  echo "a local cluster needs network namespaces and an account of its own: run as root or with sudo" >&2
  exit 77
fi
# Exit status 77: this machine cannot host the cluster (a container without
# the right to make namespaces), which the test reports as skipped.
if [ -z "${MDX_CLUSTER_INSIDE:-}" ] && ! unshare --net --pid --fork true 2>/dev/null; then
  echo "this machine refuses network and process namespaces: a local cluster cannot run here" >&2
  exit 77
fi
if [ -z "${MDX_CLUSTER_INSIDE:-}" ]; then
  private=$(mktemp -d)
  trap 'rm -rf "$private"' EXIT
  mkdir -m 1777 "$private/tmp"
  status=0
  MDX_CLUSTER_INSIDE=1 MDX_CLUSTER_TAG=mdx$$ MDX_CLUSTER_TMP=$private/tmp \
    unshare --net --uts --mount --pid --fork --kill-child --mount-proc -- "$0" "$@" || status=$?
  exit "$status"
fi
# Files the servers read, where their account may read them; copied before
# the run's own /tmp hides the folders they come from, which may lie in /tmp.
stage=$(mktemp -d "$MDX_CLUSTER_TMP/mdx-cluster.XXXXXX")
cp -r "$plugin_dir" "$stage/plugins"
cp -r "$code_dir" "$stage/code"
mount --bind "$MDX_CLUSTER_TMP" /tmp
stage=/tmp/${stage##*/}

if ! id "$server_user" >/dev/null 2>&1; then
  useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$server_user"
fi

# Host names unique to this run (from the process id outside): a server's
# pid file in this run's own /tmp is named after its host.
tag=$MDX_CLUSTER_TAG
holders=()
cleanup() {
  for pid_file in "$stage"/pids/*; do
    [ -f "$pid_file" ] && kill "$(cat "$pid_file")" 2>/dev/null || true
  done
  for holder in "${holders[@]}"; do
    kill "$holder" 2>/dev/null || true
  done
  rm -rf "$stage" /tmp/octave_error-"$tag"* 2>/dev/null || true
}
trap cleanup EXIT
mkdir -p "$stage/home" "$stage/pids"
chmod -R a+rX "$stage"
chown "$server_user" "$stage/home"

client=${tag}c
servers=("${tag}s1" "${tag}s2")
hostname "$client"
{
  echo "127.0.0.1 localhost"
  echo "127.0.10.1 $client"
  echo "127.0.10.2 ${servers[0]}"
  echo "127.0.10.3 ${servers[1]}"
} > "$stage/hosts"
mount --bind "$stage/hosts" /etc/hosts

# 127.0.0.1 stays on each loopback alone, so that 127.0.10.0/24 goes over
# the bridge (route_localnet lets loopback addresses leave loopback).
private_loopback() {
  ip link set lo up
  ip addr del 127.0.0.1/8 dev lo
  ip addr add 127.0.0.1/32 dev lo
  sysctl -qw net.ipv4.conf.all.route_localnet=1
}
private_loopback
ip link add mdxbr type bridge
sysctl -qw net.ipv4.conf.mdxbr.route_localnet=1
ip addr add 127.0.10.1/24 dev mdxbr
ip link set mdxbr up

for i in 0 1; do
  name=${servers[$i]}
  address=127.0.10.$((i + 2))
  mkfifo "$stage/ready$i"
  # The holder waits until its end of the link is there, then starts the
  # server as the unprivileged account and keeps the namespace alive.
  unshare --net --uts -- bash -c "
    set -e
    read -r _ < '$stage/ready$i'
    hostname '$name'
    $(declare -f private_loopback)
    private_loopback
    sysctl -qw net.ipv4.conf.eth0.route_localnet=1
    ip addr add $address/24 dev eth0
    ip link set eth0 up
    cd /tmp
    HOME='$stage/home' runuser -u '$server_user' -- /usr/libexec/octave-pserver \
      --octave-binary='$octave' --no-auth </dev/null >'$stage/server$i.log' 2>&1
    exec sleep infinity" &
  holders+=($!)
  until [ -e "/proc/$!/ns/net" ] && [ "$(readlink "/proc/$!/ns/net")" != "$(readlink /proc/self/ns/net)" ]; do
    sleep 0.05
  done
  ip link add "mdxv$i" type veth peer name eth0 netns "$!"
  ip link set "mdxv$i" master mdxbr up
  echo go > "$stage/ready$i"
done

for i in 0 1; do
  for _ in $(seq 100); do
    [ -s "/tmp/.octave-${servers[$i]}.pid" ] && break
    sleep 0.2
  done
  if [ ! -s "/tmp/.octave-${servers[$i]}.pid" ]; then
    echo "server ${servers[$i]} did not start:" >&2
    cat "$stage/server$i.log" >&2
    exit 1
  fi
  mv "/tmp/.octave-${servers[$i]}.pid" "$stage/pids/$i"
done

cd "$stage"
timeout -k 5 600 "$octave" --norc --no-history --quiet --no-window-system --eval \
  "addpath('$stage/plugins'); addpath(genpath('$stage/code')); hosts = {'${servers[0]}', '${servers[1]}'}; $call" </dev/null
