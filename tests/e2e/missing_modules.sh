#!/usr/bin/env bash
# The program without its modules: it starts and runs in the terminal and headless as ever, and
# --window and a PDF printout, which need the window and the PDF module, say which module is missing
# instead of failing silently or crashing.
set -euo pipefail
bin=$(readlink -f "$1")
build=$(dirname "$bin")
fail() {
  echo "FAIL: $*"
  exit 1
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$bin" "$work/kelvorati"
cp -r "$build/data" "$work/data"
cd "$work"

screen=$(./kelvorati --headless --keys '1{screen}' --clock '1993-03-05 09:41:07' 2>errors) ||
  fail "the program without modules ended with $?: $(cat errors)"
grep -q 'Mieten oder kaufen' <<<"$screen" || fail "calculation 1 was not shown: $screen"

status=0
./kelvorati --window --keys 'Q' 2>errors >/dev/null || status=$?
[ "$status" -eq 2 ] || fail "--window without its module ended with $status, not 2"
grep -q 'kelvorati-window.so is not installed' errors || fail "--window did not name its module: $(cat errors)"

mkdir pdf
screen=$(./kelvorati --headless --printer pdf:pdf --keys 'CD{Enter}{screen}' --clock '1993-03-05 09:41:07' 2>errors)
grep -q 'nicht eingeschaltet' <<<"$screen" || fail "the PDF printout did not fail on the screen: $screen"
grep -q 'printer failure: PDF printouts: the module kelvorati-pdf.so is not installed' errors ||
  fail "the end of the run did not name the PDF module: $(cat errors)"
[ -z "$(ls pdf)" ] || fail "a PDF file was written without the module"
echo "PASS: without its modules the program runs and names what is missing"
