#!/usr/bin/env bash

# SPDX-FileCopyrightText: 2026 The Korvalen developers
#
# SPDX-License-Identifier: GPL-3.0-or-later

# Mutation check: puts each mutant of tools/mutants.txt, one at a time, into a scratch
# copy of the tree, rebuilds it incrementally and runs the tests that should notice.
# Prints every mutant as caught or surviving, then the totals; exits non-zero when a
# mutant survives without a "why" line, or when a mutant's original text is not found.
#
# Usage: tools/mutate.sh [-c] [-k] [-l list] [-n pattern] [-r first-last]
#   -c          only check that every original text is found once in the tree itself, without
#               a scratch copy or a build (the mutants CTest test)
#   -k          keep going after an original text is not found (it is still reported)
#   -l list     another list of mutants (default tools/mutants.txt)
#   -n pattern  only the mutants whose fault text matches the extended regex pattern
#   -r a-b      only the mutants numbered a to b (two runs with their own MUTATE_DIR can
#               share the work: the tests mostly wait, so they overlap well)
# Environment: MUTATE_DIR scratch folder (default /tmp/korvalen-mutate), JOBS (default 2).
#
# The list is blocks separated by blank lines, '#' lines being comments:
#   file:    path from the root of the tree
#   find:    the original text, exactly once in the file (\n for a line break)
#   replace: what it becomes
#   fault:   the fault it models
#   tests:   optional ctest regex; the default is every test but the soak
#   run:     optional: a command run from the scratch tree instead of ctest (for the browser
#            build's tests, which CTest does not hold); a non-zero exit catches the mutant
#   timeout: optional seconds for the tests (default 300); a mutant that hangs them is caught
#   why:     optional: why the mutant cannot change behaviour (it may then survive)
set -uo pipefail

root=$(cd "$(dirname "$0")/.." && pwd)
list=$root/tools/mutants.txt
keep_going=0
check_only=0
only=''
first=1
last=1000000
while getopts ckl:n:r: option; do
  case $option in
    c) check_only=1 ;;
    k) keep_going=1 ;;
    l) list=$(realpath "$OPTARG") ;;
    n) only=$OPTARG ;;
    r) first=${OPTARG%-*}; last=${OPTARG#*-} ;;
    *) sed -n '2,14p' "$0" >&2; exit 2 ;;
  esac
done
scratch=${MUTATE_DIR:-/tmp/korvalen-mutate}
jobs=${JOBS:-2}
default_tests='^(tst_[a-z]+|rules_[a-z]+|null_[a-z]+|conformance_[a-z]+|no_display|e2e_.*)$'
excluded_tests='^tst_soak$'

# The list, parsed into parallel arrays.
files=() finds=() replaces=() faults=() tests=() timeouts=() whys=() lines=() runs=()
parse() {
  local file='' find='' replace='' fault='' test='' limit='' why='' run='' start=0 number=0 line key value
  flush() {
    if [ -n "$file$find$replace$fault" ]; then
      if [ -z "$file" ] || [ -z "$find" ] || [ -z "$fault" ]; then
        echo "$list:$start: a mutant needs file, find and fault" >&2
        exit 2
      fi
      files+=("$file") finds+=("$find") replaces+=("$replace") faults+=("$fault")
      tests+=("${test:-$default_tests}") timeouts+=("${limit:-300}") whys+=("$why") lines+=("$start")
      runs+=("$run")
    fi
    file='' find='' replace='' fault='' test='' limit='' why='' run=''
  }
  while IFS= read -r line || [ -n "$line" ]; do
    number=$((number + 1))
    case $line in
      '#'*) continue ;;
      '') flush; continue ;;
    esac
    [ -z "$file$find$replace$fault$test$limit$why$run" ] && start=$number
    key=${line%%:*}
    value=${line#*:}
    value=${value# }
    case $key in
      file) file=$value ;;
      find) find=$value ;;
      replace) replace=$value ;;
      fault) fault=$value ;;
      tests) test=$value ;;
      timeout) limit=$value ;;
      why) why=$value ;;
      run) run=$value ;;
      *) echo "$list:$number: unknown key '$key'" >&2; exit 2 ;;
    esac
  done <"$list"
  flush
}
parse

# Replaces the one occurrence of find in file; says how many there were.
apply() { # file find replace -> exit 0 applied, 3 not found, 4 more than once
  python3 - "$@" <<'EOF'
import sys
path, find, replace = sys.argv[1], sys.argv[2].replace('\\n', '\n'), sys.argv[3].replace('\\n', '\n')
text = open(path, encoding='utf-8').read()
count = text.count(find)
if count != 1:
    sys.exit(3 if count == 0 else 4)
open(path, 'w', encoding='utf-8').write(text.replace(find, replace))
EOF
}

# -c: every original text once in its file, checked in the tree itself.
if [ $check_only -eq 1 ]; then
  read -r -d '' check_texts <<'EOF'
import os, sys
root, total = sys.argv[1], sys.argv[2]
fields = sys.stdin.buffer.read().decode('utf-8').split('\0')[:-1]
missing = 0
for line, path, find, label in zip(*[iter(fields)] * 4):
    full = os.path.join(root, path)
    if not os.path.isfile(full):
        print(f'NOT FOUND  {label} (no file {path}; list line {line})')
        missing += 1
        continue
    count = open(full, encoding='utf-8').read().count(find.replace('\\n', '\n'))
    if count != 1:
        why = 'original text not found' if count == 0 else 'original text found more than once'
        print(f'NOT FOUND  {label} ({why}; list line {line}): {find}')
        missing += 1
print(f'Checked {total} mutants: {missing} original texts not found')
sys.exit(1 if missing else 0)
EOF
  for i in "${!files[@]}"; do
    [ -n "$only" ] && ! [[ ${faults[$i]} =~ $only ]] && continue
    printf '%s\0' "${lines[$i]}" "${files[$i]}" "${finds[$i]}" "[$((i + 1))/${#files[@]}] ${files[$i]}: ${faults[$i]}"
  done | python3 -c "$check_texts" "$root" "${#files[@]}"
  exit
fi

# Test targets and ctest names matching a regex, without the excluded ones.
tests_for() {
  (cd "$scratch/tree/build" && ctest -N -R "$1" -E "$excluded_tests") | sed -n 's/^ *Test *#[0-9]*: //p'
}
targets_for() { # ctest names -> build targets: a test's own program, or the game for the scripts
  (cd "$scratch/tree/build" && ctest --show-only=json-v1) | python3 -c '
import json, os, sys
build = os.path.realpath(sys.argv[1])
wanted = set(sys.argv[2:])
for test in json.load(sys.stdin)["tests"]:
    if test["name"] not in wanted:
        continue
    program = os.path.realpath(test.get("command", [""])[0])
    inside = program.startswith(build + os.sep)
    print(os.path.basename(program) if inside else "korvalen")
' "$scratch/tree/build" "$@" | sort -u
}

echo "Scratch copy in $scratch"
# A fresh copy with the files' own times, so the build stays incremental across runs. The
# build folder sits inside it as in a checkout, so the shared compiler cache finds the same
# relative paths and the first build is mostly cache hits.
mkdir -p "$scratch/tree"
# Only its owner enters it, as a newcomer's clone under a home folder.
chmod 700 "$scratch"
find "$scratch/tree" -mindepth 1 -maxdepth 1 ! -name build -exec rm -rf {} +
tar -C "$root" --exclude=./build --exclude=./.git --exclude='./build-web*' -cf - . | tar -C "$scratch/tree" -xf - ||
  { echo "could not copy the tree to $scratch/tree" >&2; exit 2; }
if [ ! -f "$scratch/tree/build/CMakeCache.txt" ]; then
  cmake -S "$scratch/tree" -B "$scratch/tree/build" -DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DKORVALEN_BENCH=OFF \
    >"$scratch/configure.log" 2>&1 || { echo "configure failed: $scratch/configure.log" >&2; exit 2; }
fi
echo "Building the unmutated tree"
cmake --build "$scratch/tree/build" -j"$jobs" >"$scratch/build.log" 2>&1 || { echo "build failed: $scratch/build.log" >&2; exit 2; }

caught=0 survived=0 excused=0 missing=0 broken=0 unbuilt=0
started=$(date +%s)
for i in "${!files[@]}"; do
  [ -n "$only" ] && ! [[ ${faults[$i]} =~ $only ]] && continue
  { [ $((i + 1)) -lt "$first" ] || [ $((i + 1)) -gt "$last" ]; } && continue
  file=${files[$i]}
  label="[$((i + 1))/${#files[@]}] ${file}: ${faults[$i]}"
  target=$scratch/tree/$file
  if [ ! -f "$target" ]; then
    echo "NOT FOUND  $label (no file $file; list line ${lines[$i]})"
    missing=$((missing + 1))
    continue
  fi
  cp "$target" "$scratch/original"
  apply "$target" "${finds[$i]}" "${replaces[$i]}"
  status=$?
  if [ $status -ne 0 ]; then
    [ $status -eq 3 ] && why='original text not found' || why='original text found more than once'
    echo "NOT FOUND  $label ($why; list line ${lines[$i]}): ${finds[$i]}"
    missing=$((missing + 1))
    [ $keep_going -eq 1 ] || break
    continue
  fi
  names=() targets=()
  if [ -z "${runs[$i]}" ]; then
    mapfile -t names < <(tests_for "${tests[$i]}")
    mapfile -t targets < <(targets_for "${names[@]}")
  fi
  mutant_started=$(date +%s)
  if [ -n "${runs[$i]}" ]; then
    (cd "$scratch/tree" && timeout -k 5 "${timeouts[$i]}" bash -c "${runs[$i]}") >"$scratch/mutant.log" 2>&1
    case $? in
      0) result=survived ;;
      124 | 137) result="caught (the command hung for ${timeouts[$i]} s)" ;;
      *) result="caught by ${runs[$i]}" ;;
    esac
  elif ! cmake --build "$scratch/tree/build" -j"$jobs" --target "${targets[@]}" >"$scratch/mutant.log" 2>&1; then
    result='does not build'
  else
    # timeout signals the whole process group, so a hung test program goes too.
    (cd "$scratch/tree/build" && timeout -k 5 "${timeouts[$i]}" ctest --stop-on-failure -R "${tests[$i]}" \
      -E "$excluded_tests" >>"$scratch/mutant.log" 2>&1)
    case $? in
      0) result=survived ;;
      124 | 137) result="caught (the tests hung for ${timeouts[$i]} s)" ;;
      *)
        failed=$(sed -En 's/^[[:space:]]*[0-9]+ - ([^ ]+) .*/\1/p' "$scratch/mutant.log" | tr '\n' ' ')
        result="caught by ${failed% }"
        ;;
    esac
  fi
  seconds=$(($(date +%s) - mutant_started))
  cp "$scratch/original" "$target"
  case $result in
    'does not build')
      broken=$((broken + 1)); echo "NO BUILD   $label: the mutant does not compile; log: $scratch/nobuild-$((i + 1)).log"
      cp "$scratch/mutant.log" "$scratch/nobuild-$((i + 1)).log"
      ;;
    caught*) caught=$((caught + 1)); echo "CAUGHT     $label: $result (${seconds}s)" ;;
    *)
      if [ -n "${whys[$i]}" ]; then
        excused=$((excused + 1)); echo "SURVIVED   $label (${seconds}s); cannot change behaviour: ${whys[$i]}"
      else
        survived=$((survived + 1)); echo "SURVIVED   $label (${seconds}s); log: $scratch/survivor-$((i + 1)).log"
        cp "$scratch/mutant.log" "$scratch/survivor-$((i + 1)).log"
      fi
      ;;
  esac
done
# Put the unmutated objects back, so the next run starts from a built tree.
cmake --build "$scratch/tree/build" -j"$jobs" >/dev/null 2>&1 || unbuilt=1

total=$((caught + survived + excused))
echo
echo "Mutants: $total run, $caught caught, $survived survived, $excused survived with a reason," \
  "$missing not found, $broken not compiling; $(($(date +%s) - started)) s"
[ $unbuilt -eq 0 ] || echo "the unmutated tree no longer builds in $scratch" >&2
[ $survived -eq 0 ] && [ $missing -eq 0 ] && [ $broken -eq 0 ] && [ $unbuilt -eq 0 ]
