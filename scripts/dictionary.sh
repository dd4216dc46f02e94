#!/bin/sh
# Prepares <program folder>/Dizionari/dizionario.txt from Debian's Italian
# word lists, through the program's own import (normalised, sorted, without
# duplicates), and copies the example themes. Leaves a dictionary or a theme
# that is already there as it is.
set -e
BIN="$1"
OUT="$BIN/Dizionari/dizionario.txt"
# The example themes go into Dizionari/temi/, never over a file already there.
ROOT=$(cd "$(dirname "$0")/.." && pwd)
if [ -d "$ROOT/data/temi" ]; then
  mkdir -p "$BIN/Dizionari/temi"
  cp -Rn "$ROOT/data/temi/." "$BIN/Dizionari/temi/"
fi
[ -s "$OUT" ] && exit 0
mkdir -p "$BIN/Dizionari"
SOURCES=""
for f in /usr/share/dict/italian /usr/share/games/parolottero/language_data/italian.wordlist; do
  [ -r "$f" ] && SOURCES="$SOURCES $f"
done
if [ -z "$SOURCES" ]; then
  echo "No Italian word list found: Tessaro starts without a dictionary." >&2
  exit 0
fi
if "$BIN/tessaro-cli" import-dictionary --out "$OUT" $SOURCES; then
  echo "Dictionary ready: $OUT"
else
  echo "The dictionary could not be prepared; Tessaro starts without it." >&2
  rm -f "$OUT"
fi
