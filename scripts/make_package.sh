#!/usr/bin/env bash
# Makes the Octave package archive from the repository's working tree:
#   scripts/make_package.sh [output folder]     (default: build/package)
# and prints the archive's path. In Octave, `pkg install <archive>` builds
# the plug-ins with mdx_compile and installs them with their help files and
# the toolbox; `pkg load spiking_elements` puts them on the path.
#
# The archive is the same byte for byte for the same tree: its files are in
# name order, owned by root, with modes normalised and the release date as
# their time, and gzip records neither name nor time.
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$repository/build/package}
name=spiking_elements
version=$(head -n 1 "$repository/VERSION")
release_date=$(sed -n "s/^## $version (\([0-9-]*\))\$/\1/p" "$repository/NEWS.md")
if [ -z "$release_date" ]; then
  echo "make_package.sh: NEWS.md has no heading '## $version (<release date>)'" >&2
  exit 1
fi

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
top=$name-$version
package=$staging/$top
mkdir -p "$package/src/toolkit" "$package/inst"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$release_date/" "$repository/package/octave/DESCRIPTION" >"$package/DESCRIPTION"
cp --no-preserve=mode "$repository/LICENSE" "$package/COPYING"
cp --no-preserve=mode "$repository/NEWS.md" "$package/NEWS"
cp --no-preserve=mode "$repository/package/octave/Makefile" "$package/src/"
# The package's index of functions by category, from Contents.m beside the
# plug-ins, which the tests hold to the commands there.
awk 'NR == 1 { print "spiking_elements >> Spiking neural elements, frame by frame"; next }
     /^%   [a-z_0-9]+ +- / { names = names " " $2; next }
     /^% [A-Z]/ { if (names != "") print category "\n" names; category = substr($0, 3); sub(/ \(.*/, "", category); names = "" }
     END { if (names != "") print category "\n" names }' "$repository/help/Contents.m" >"$package/INDEX"
# What mdx_compile reads: the sources and help files of every folder but the
# tests, benchmarks, demo, Python module, scripts and build folders, and the
# version. The copies are writable whatever the tree's modes, so that the
# tree may be read-only.
cp --no-preserve=mode "$repository/mdx_compile.m" "$repository/VERSION" "$package/src/toolkit/"
folders=()
for folder in "$repository"/*/; do
  folder=$(basename "$folder")
  case $folder in
    tests | bench | demo | python | scripts | package | build*) ;;
    *) [ -e "$repository/$folder/CMakeCache.txt" ] || folders+=("$folder") ;;
  esac
done
(cd "$repository" && find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.m' -o -name '*.map' \) -print0 |
   xargs -0 cp --parents --no-preserve=mode -t "$package/src/toolkit/")

mkdir -p "$output"
archive=$(cd "$output" && pwd)/$top.tar.gz
tar -C "$staging" --sort=name --format=ustar --owner=0 --group=0 --numeric-owner \
    --mode='u+rwX,go+rX,go-w' --mtime="$release_date 00:00:00Z" -cf - "$top" | gzip -9 -n >"$archive"
echo "$archive"
