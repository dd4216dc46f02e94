#!/bin/sh
# The fill benchmark: every pattern of bench/fill/patterns filled by
# tessaro-cli with several seeds (whole process, dictionary load included),
# and, when Debian's qxw is installed, by its batch filler on the same
# pattern and the same word list; both side by side, with the mean score of
# each fill measured with the same score table, and the share of its words
# of three letters or more in the last tier of the scores ("other": not
# Italian by the spelling dictionary, the thesaurus or the frequency lists).
#
#   bench/fill/run.sh [BIN_DIR]        (default build/release/bin)
#   SEEDS="1 2 3 4 5" TIMEOUT=60 PATTERNS="c13 c15" bench/fill/run.sh
#
# Patterns: '#' black square, '.' empty cell, a letter placed. c = classic
# density, t13 = two 13-letter entries placed, o15, o15b, o15c = open 15x15
# (under 10% black squares), o13 = 13x13 with 16 black squares, o21a and
# o21b = 21x21 with 12-14% black squares (genpatterns.py 13 16 4 13,
# 21 53 3 14, 21 61 5 13, 15 20 7 15, 15 22 9 12), l13 = long open runs
# (hard); x09 and x13 have no fill (x13: two 13-letter entries no fill can
# cross).
set -e
HERE=$(cd "$(dirname "$0")" && pwd)
ROOT=$(cd "$HERE/../.." && pwd)
BIN=${1:-$ROOT/build/release/bin}
CLI="$BIN/tessaro-cli"
SEEDS=${SEEDS:-"1 2 3 4 5"}
TIMEOUT=${TIMEOUT:-60}
DICT="$BIN/Dizionari/dizionario.txt"
[ -x "$CLI" ] || { echo "no $CLI: build tessaro-cli first" >&2; exit 2; }
[ -s "$DICT" ] || { echo "no dictionary at $DICT: run scripts/dictionary.sh $BIN" >&2; exit 2; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
export XDG_RUNTIME_DIR="${XDG_RUNTIME_DIR:-$WORK}"
QXW=$(command -v qxw || true)
[ -z "$QXW" ] && [ -x /usr/games/qxw ] && QXW=/usr/games/qxw
if [ -n "$QXW" ]; then
  tr -d '\r' < "$DICT" > "$WORK/words.txt"
fi
now() { date +%s.%N; }
median() { sort -n | awk '{v[NR]=$1} END {if (NR) print v[int((NR+1)/2)]; else print "-"}'; }

printf '%-6s %-7s | %-34s | %-26s\n' pattern size "tessaro: filled  median s  score  other" "qxw: result  s  score  other"
for pat in "$HERE"/patterns/*.pat; do
  name=$(basename "$pat" .pat)
  if [ -n "$PATTERNS" ] && ! echo " $PATTERNS " | grep -q " $name "; then continue; fi
  size=$(awk 'NF{r++; c=length($0)} END{print c "x" r}' "$pat")
  python3 "$HERE/pattxt.py" txt "$pat" "$WORK/$name.txt"
  filled=0; runs=0; : > "$WORK/times"; : > "$WORK/scores"; : > "$WORK/others"; result=""
  for seed in $SEEDS; do
    runs=$((runs + 1))
    t0=$(now)
    set +e
    "$CLI" fill --seed "$seed" --timeout "$TIMEOUT" "$WORK/$name.txt" "$WORK/out.txt" > "$WORK/log" 2> "$WORK/err"
    rc=$?
    set -e
    t1=$(now)
    echo "$t1 $t0" | awk '{printf "%.3f\n", $1 - $2}' >> "$WORK/times"
    case $rc in
      0) filled=$((filled + 1)); sed -n 's/^mean score: //p' "$WORK/log" >> "$WORK/scores"
         python3 "$HERE/pattxt.py" words "$WORK/out.txt" "$WORK/words3"
         "$CLI" word-scores --mean < "$WORK/words3" | sed -n 's/^tier d (other): [0-9]* (\(.*\)%)/\1/p' >> "$WORK/others" ;;
      1) result="none" ;;
      3) result="partial" ;;
      *) result="error $rc" ;;
    esac
  done
  t=$(median < "$WORK/times")
  s=$(median < "$WORK/scores")
  o=$(awk '{t += $1} END {if (NR) printf "%.1f", t / NR; else print "-"}' "$WORK/others")
  ours="$filled/$runs"
  [ -n "$result" ] && [ "$filled" -eq 0 ] && ours="$result"
  if [ "$result" = "none" ]; then
    ours="none: $(tail -n 1 "$WORK/err" | sed 's/.*parola //; s/ non si.*//')"
  fi
  theirs="not installed"
  if [ -n "$QXW" ]; then
    python3 "$HERE/pattxt.py" qxd "$pat" "$WORK/$name.qxd"
    t0=$(now)
    set +e
    timeout "$TIMEOUT" "$QXW" -b "$WORK/$name.qxd" -d "$WORK/words.txt" > "$WORK/qlog" 2>&1
    qrc=$?
    set -e
    t1=$(now)
    qt=$(echo "$t1 $t0" | awk '{printf "%.3f", $1 - $2}')
    case $qrc in
      0) sed -n 's/^# //p' "$WORK/qlog" | awk 'length($0) >= 3' > "$WORK/qwords"
         qs=$("$CLI" word-scores --mean < "$WORK/qwords" 2>/dev/null | sed -n 's/^mean score: //p')
         qo=$("$CLI" word-scores --mean < "$WORK/qwords" 2>/dev/null | sed -n 's/^tier d (other): [0-9]* (\(.*\)%)/\1/p')
         theirs="filled  $qt  $qs  $qo%" ;;
      4) theirs="none  $qt" ;;
      124) theirs="timeout  $qt" ;;
      *) theirs="error $qrc  $qt" ;;
    esac
  fi
  printf '%-6s %-7s | %-8s %8s %8s %6s%% | %s\n' "$name" "$size" "$ours" "$t" "$s" "$o" "$theirs"
done
