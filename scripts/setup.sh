#!/usr/bin/env bash
# Installs what a fresh Debian machine lacks to build and test the toolkit:
# compilers, CMake and Ninja, GoogleTest, Octave with its MEX headers, gnuplot and fonts
# for headless figures, Ghostscript and epstool for Octave's print to PNG, PDF
# and EPS, clang's sanitizer and fuzzer runtimes, Octave's parallel package
# for sweeps, iproute2 and passwd for the private network and account of the
# cluster test, util-linux for its namespaces and for dropping root (unshare,
# runuser, setpriv), git for the copies of the tree the package tests build
# from, binutils for the checks of what the binaries export, and
# for the Python package pybind11, numpy, pytest, venv, neo, dask, tqdm and
# build (for its source archive). Safe to rerun.
set -euo pipefail

packages=(g++ clang cmake make ninja-build libgtest-dev libgmock-dev libbenchmark-dev octave octave-dev
          gnuplot-nox fontconfig fonts-dejavu-core fonts-freefont-otf ghostscript epstool libclang-rt-14-dev valgrind
          octave-parallel iproute2 passwd util-linux git binutils
          python3-dev python3-pybind11 pybind11-dev python3-numpy python3-pytest python3-venv
          python3-setuptools python3-wheel python3-pip python3-neo python3-quantities python3-distributed
          python3-tqdm python3-build)
missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "installing: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  sudo=sudo
else
  sudo=
fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
