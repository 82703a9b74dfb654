# Sourced by the build scripts: compiler cache settings shared by every build
# of this tree, so that a fresh clone in another folder reuses the cache.
root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_MAXSIZE=${CCACHE_MAXSIZE:-20G}
jobs=$(nproc 2>/dev/null || echo 2)
