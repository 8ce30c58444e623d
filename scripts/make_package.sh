#!/usr/bin/env bash
# Makes the Octave package archive from the repository's working tree:
#   scripts/make_package.sh [output folder]     (default: build/package)
# and prints the archive's path. In Octave, `pkg install <archive>` builds
# the plug-ins with mdx_compile and installs them with their help files and
# the spike-list utilities; `pkg load spiking_elements` puts them on the path.
set -euo pipefail
repository=$(cd "$(dirname "$0")/.." && pwd)
output=${1:-$repository/build/package}
name=spiking_elements
version=$(sed -n 's/^version = "\(.*\)"$/\1/p' "$repository/python/pyproject.toml")

staging=$(mktemp -d)
trap 'rm -rf "$staging"' EXIT
package=$staging/$name
mkdir -p "$package/src/toolkit" "$package/inst"
sed -e "s/@VERSION@/$version/" -e "s/@DATE@/$(date -u +%F)/" "$repository/package/octave/DESCRIPTION" >"$package/DESCRIPTION"
cp "$repository/package/octave/COPYING" "$package/"
cp "$repository/package/octave/Makefile" "$package/src/"
# What mdx_compile reads: its sources by folder, and the help files.
cp "$repository/mdx_compile.m" "$package/src/toolkit/"
for folder in module models commands runtime mex host loaders batch help toolbox; do
  (cd "$repository" && find "$folder" -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.m' -o -name '*.map' \) \
     -exec cp --parents {} "$package/src/toolkit/" \;)
done

mkdir -p "$output"
archive=$(cd "$output" && pwd)/$name-$version.tar.gz
tar -C "$staging" -czf "$archive" "$name"
echo "$archive"
