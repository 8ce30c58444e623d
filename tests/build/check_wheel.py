"""Checks what a wheel's compiled extension needs of the system it is installed on.

    check_wheel.py <wheel>

The extension carries its C++ runtime, so it may need no GLIBCXX, CXXABI or
GCC symbol version and no library beyond the C library's own; and the
newest GLIBC symbol version it needs must be the one its manylinux tag
claims. Prints the figures.
"""
import pathlib
import re
import subprocess
import sys
import tempfile
import zipfile

C_LIBRARY = {"libc.so.6", "libm.so.6", "libpthread.so.0", "libdl.so.2", "librt.so.1", "ld-linux-x86-64.so.2"}


def main(wheel):
    wheel = pathlib.Path(wheel)
    tag = re.search(r"-manylinux_(\d+)_(\d+)_\w+\.whl$", wheel.name)
    if tag is None:
        sys.exit(f"{wheel.name}: no manylinux_x_y tag (an index refuses a plain linux tag)")
    claimed = (int(tag[1]), int(tag[2]))
    with tempfile.TemporaryDirectory() as scratch, zipfile.ZipFile(wheel) as archive:
        name = next(name for name in archive.namelist() if re.search(r"/_core[^/]*\.so$", name))
        headers = subprocess.run(["objdump", "-p", archive.extract(name, scratch)],
                                 check=True, capture_output=True, text=True).stdout
    libraries = set(re.findall(r"NEEDED\s+(\S+)", headers))
    glibc = max(tuple(int(part) for part in found) for found in re.findall(r"\bGLIBC_(\d+)\.(\d+)", headers))
    runtime = sorted(set(re.findall(r"\b(?:GLIBCXX|CXXABI|GCC)_[0-9.]+", headers)))
    print(f"{name}: needs GLIBC_{glibc[0]}.{glibc[1]} at most, C++ runtime versions {runtime or 'none'}, "
          f"libraries {', '.join(sorted(libraries))}; tagged manylinux_{claimed[0]}_{claimed[1]}")
    faults = []
    if runtime:
        faults.append(f"needs the system's C++ runtime ({', '.join(runtime)})")
    if libraries - C_LIBRARY:
        faults.append(f"needs libraries beyond the C library ({', '.join(sorted(libraries - C_LIBRARY))})")
    if glibc != claimed:
        faults.append(f"needs GLIBC_{glibc[0]}.{glibc[1]}, but its tag claims glibc {claimed[0]}.{claimed[1]}")
    if faults:
        sys.exit(f"{wheel.name}: " + "; ".join(faults))


if __name__ == "__main__":
    main(sys.argv[1])
