#!/bin/sh
# Installs what is missing, builds Tessaro (Release), prepares the default
# Italian dictionary and starts the program. Extra arguments go to tessaro.
set -e
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD="$ROOT/build/release"
"$ROOT/scripts/deps.sh" run
cmake -S "$ROOT" -B "$BUILD" -G Ninja -DCMAKE_BUILD_TYPE=Release -DTESSARO_TESTS=OFF >/dev/null
cmake --build "$BUILD" -j2 --target tessaro tessaro-cli
"$ROOT/scripts/dictionary.sh" "$BUILD/bin"
"$ROOT/scripts/wordscores.sh" "$BUILD/bin"
exec "$BUILD/bin/tessaro" "$@"
