# Sourced by ./run.sh and ./test.sh: the compiler cache (ccache, when installed) keys files by their path from the
# checkout, so that another checkout on the machine reuses what this one compiled, and accepts the precompiled
# headers (their time stamps and the macros they define are part of the command line it already hashes).
# Settings the caller has made stay.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
