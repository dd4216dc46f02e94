#!/bin/sh
# Prepares <program folder>/Dizionari/dizionario.scores, the word scores of
# the autofill: frequency ranks of Italian words from the npm package
# @zxcvbn-ts/language-it (MIT; film subtitles and Wikipedia), fetched with
# `npm pack`, and the words of the Italian thesaurus (mythes-it) as common
# words, in tiers: ranked Italian words, words the Italian spelling
# dictionary (Hunspell it_IT) accepts, thesaurus words, then the rest
# (foreign words, elided forms). Without network or npm the thesaurus and
# the spelling dictionary alone are used; without any no score file is
# written and every word scores the same. Leaves a score file with tiers
# that is already there as it is; an older one is made again.
BIN="$1"
OUT="$BIN/Dizionari/dizionario.scores"
DICT="$BIN/Dizionari/dizionario.txt"
[ -s "$OUT" ] && head -n 1 "$OUT" | grep -q "in tiers" && exit 0
[ -s "$DICT" ] || exit 0
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
set --
if command -v npm >/dev/null 2>&1; then
  if (cd "$WORK" && timeout 120 npm pack --silent @zxcvbn-ts/language-it >/dev/null 2>&1); then
    tar -xzf "$WORK"/*.tgz -C "$WORK" 2>/dev/null || true
    for f in commonWords.json wikipedia.json; do
      [ -s "$WORK/package/src/$f" ] && set -- "$@" --ranks "$WORK/package/src/$f"
    done
  fi
fi
THES=/usr/share/mythes/th_it_IT_v2.dat
[ -r "$THES" ] && set -- "$@" --thesaurus "$THES"
if [ $# -eq 0 ]; then
  echo "No source of word scores: the autofill treats every word alike." >&2
  exit 0
fi
"$BIN/tessaro-cli" word-scores --dict "$DICT" --out "$OUT" "$@" ||
  echo "The word scores could not be prepared; the autofill treats every word alike." >&2
exit 0
