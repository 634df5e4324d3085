# Sourced by the scripts that configure a build tree, with root set to the checkout: ccache in front of the
# compilers where it is installed, the paths it hashes taken relative to the checkout, so that a fresh clone
# of the same sources reuses what an earlier one compiled. Only a tree's first configuring reads the launcher.
if command -v ccache >/dev/null 2>&1; then
  export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache CCACHE_BASEDIR=${CCACHE_BASEDIR:-$root}
fi
# For trees with debug information: it names the sources relative to the checkout, the same in every clone,
# where ccache would otherwise hash the build folder's own path into each object.
checkoutRelativePaths="-ffile-prefix-map=$root/="
