"""Builds the compiled core with the repository's CMake, so that it links the
same model libraries as the plug-ins, and puts it into the package."""
import os
import pathlib
import shutil
import subprocess
import sys

from setuptools import Extension, setup
from setuptools.command.build_ext import build_ext

REPOSITORY = pathlib.Path(__file__).resolve().parent.parent


class CMakeExtension(Extension):
    def __init__(self, name):
        super().__init__(name, sources=[])


class CMakeBuild(build_ext):
    def build_extension(self, extension):
        build = pathlib.Path(self.build_temp).resolve() / "cmake"
        staged = build / "python_package"
        subprocess.run(["cmake", "-S", str(REPOSITORY), "-B", str(build), "-DCMAKE_BUILD_TYPE=Release",
                        "-DMDX_HOST=NONE", f"-DPython_EXECUTABLE={sys.executable}",
                        f"-DMDX_PYTHON_PACKAGE_DIR={staged}"], check=True)
        subprocess.run(["cmake", "--build", str(build), "--target", "spiking_elements_core",
                        "-j", os.environ.get("JOBS", "2")], check=True)
        built = next((staged / "spiking_elements").glob("_core*.so"))
        target = pathlib.Path(self.get_ext_fullpath(extension.name))
        target.parent.mkdir(parents=True, exist_ok=True)
        shutil.copyfile(built, target)


setup(ext_modules=[CMakeExtension("spiking_elements._core")], cmdclass={"build_ext": CMakeBuild})
