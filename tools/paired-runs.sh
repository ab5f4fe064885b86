#!/usr/bin/env bash
# Usage: tools/paired-runs.sh [-n PAIRS] [-f FIELD] A_BINARY B_BINARY [ARGS...]
# Runs the two binaries with the same arguments in interleaved pairs (A first in odd pairs, B
# first in even ones), reads FIELD (default "frames per second") from each run's output, and
# prints every pair, the medians and the median of the paired ratios B/A. On a shared, noisy
# machine only such ratios compare. A field read as "N units" uses N.
set -uo pipefail
pairs=5
field="frames per second"
while getopts "n:f:" opt; do
	case "$opt" in
	n) pairs="$OPTARG" ;;
	f) field="$OPTARG" ;;
	*) exit 2 ;;
	esac
done
shift $((OPTIND - 1))
if [ $# -lt 2 ]; then
	echo "usage: $0 [-n PAIRS] [-f FIELD] A_BINARY B_BINARY [ARGS...]" >&2
	exit 2
fi
a="$1" b="$2"
shift 2
value() {   # value BINARY ARGS... -> the field's number
	local bin="$1"
	shift
	"$bin" "$@" 2>/dev/null | sed -n "s/^$field *\([-0-9.e+]*\).*/\1/p" | head -n1
}
median() { sort -g | awk '{v[NR]=$1} END{ if (NR==0) {print "n/a"; exit} if (NR%2) print v[(NR+1)/2]; else print (v[NR/2]+v[NR/2+1])/2 }'; }
av=() bv=() rv=()
for i in $(seq 1 "$pairs"); do
	if [ $((i % 2)) -eq 1 ]; then x="$(value "$a" "$@")"; y="$(value "$b" "$@")"
	else y="$(value "$b" "$@")"; x="$(value "$a" "$@")"; fi
	if [ -z "$x" ] || [ -z "$y" ]; then echo "pair $i: no \"$field\" in an output" >&2; exit 1; fi
	r="$(awk -v x="$x" -v y="$y" 'BEGIN{printf "%.4f", y / x}')"
	echo "pair $i: A $x  B $y  B/A $r"
	av+=("$x") bv+=("$y") rv+=("$r")
done
echo "median A $(printf '%s\n' "${av[@]}" | median)  median B $(printf '%s\n' "${bv[@]}" | median)"
echo "median of paired ratios B/A $(printf '%s\n' "${rv[@]}" | median) over $pairs pairs"
