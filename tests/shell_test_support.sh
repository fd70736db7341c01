# Sourced by the shell tests of the programs: the build's programs and the
# source tree from the environment, a scratch directory removed at the end,
# failures counted, and the closing verdict.
#   bin         the built programs (KINFOLIO_BIN)
#   source_dir  the source tree (KINFOLIO_SOURCE)
#   top         a scratch directory of this test
#   fail TEXT   reports a failure and counts it
#   finish      ends the test: 1 after any failure, else 0
bin="${KINFOLIO_BIN:?KINFOLIO_BIN must name the folder of the built programs}"
source_dir="${KINFOLIO_SOURCE:?KINFOLIO_SOURCE must name the source tree}"
top=$(mktemp -d)
trap 'rm -rf "$top"' EXIT
failures=0

fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

finish() {
  if [ "$failures" -ne 0 ]; then
    echo "$failures failure(s)"
    exit 1
  fi
  echo "all passed"
  exit 0
}
