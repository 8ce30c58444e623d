"""Builds the compiled core with the repository's CMake (no host, no tests),
so that it links the same model libraries as the plug-ins, and puts it into
the package.

The extension carries its C++ runtime (libstdc++ and libgcc linked in,
hidden), so it needs of the system only the C library; the wheel is tagged
manylinux_<major>_<minor> after the newest GLIBC symbol version that the
built extension needs, the oldest glibc it runs on."""
import atexit
import os
import pathlib
import re
import shutil
import subprocess
import sys
import tempfile

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext
from setuptools.command.sdist import sdist
from wheel.bdist_wheel import bdist_wheel

SOURCE = pathlib.Path(__file__).resolve().parent


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, extension):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        staged = build / "python_package"
        subprocess.run(["cmake", "-S", str(SOURCE), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DMDX_HOST=NONE", "-DMDX_TESTS=OFF", "-DMDX_PYTHON_STATIC_RUNTIME=ON",
                        f"-DPython_EXECUTABLE={sys.executable}", f"-DMDX_PYTHON_PACKAGE_DIR={staged}"], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "spiking_elements_core",
                        "-j", os.environ.get("JOBS", "2")], check=True)
        built = next((staged / "spiking_elements").glob("_core*.so"))
        target = pathlib.Path(self.get_ext_fullpath(extension.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


def glibc_floor(binary):
    """The newest GLIBC_x.y symbol version that ``binary`` needs, as (x, y)."""
    headers = subprocess.run(["objdump", "-p", str(binary)], check=True, capture_output=True, text=True).stdout
    needed = {tuple(int(part) for part in found) for found in re.findall(r"GLIBC_(\d+)\.(\d+)", headers)}
    return max(needed)


class ManylinuxWheel(bdist_wheel):
    """Tags a Linux wheel manylinux_x_y after what its extension needs of glibc."""

    def get_tag(self):
        python, abi, platform = super().get_tag()
        if platform.startswith("linux_"):
            extension = next(pathlib.Path(self.bdist_dir).rglob("_core*.so"))
            major, minor = glibc_floor(extension)
            platform = f"manylinux_{major}_{minor}_{platform[len('linux_'):]}"
        return python, abi, platform


def scratch_folder():
    """None when the tree can be written; else a folder of its own, removed
    at exit, for what setuptools would write into the tree."""
    if os.access(SOURCE, os.W_OK) and os.access(SOURCE / "python", os.W_OK):
        return None
    folder = tempfile.mkdtemp(prefix="spiking_elements_build_")
    atexit.register(shutil.rmtree, folder, ignore_errors=True)
    return folder


SCRATCH = scratch_folder()


class ScratchSdist(sdist):
    """The archive's tree made in the scratch folder, not in the read-only tree."""

    def initialize_options(self):
        super().initialize_options()
        self.keep_temp = True

    def make_release_tree(self, base_dir, files):
        super().make_release_tree(os.path.join(SCRATCH, base_dir), files)

    def make_archive(self, base_name, format, root_dir=None, base_dir=None, owner=None, group=None):
        return super().make_archive(base_name, format, root_dir=SCRATCH, base_dir=base_dir, owner=owner, group=group)


commands = {"build_ext": CMakeBuild, "bdist_wheel": ManylinuxWheel}
# Beside the CMake build folders, not in the one named build.
options = {"build": {"build_base": "build-python/setuptools"}}
if SCRATCH is not None:
    commands["sdist"] = ScratchSdist
    options = {"egg_info": {"egg_base": SCRATCH}, "build": {"build_base": os.path.join(SCRATCH, "build")}}

setup(ext_modules=[CMakeExtension("spiking_elements._core")], cmdclass=commands, options=options)
