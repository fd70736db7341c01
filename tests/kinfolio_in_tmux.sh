# Sourced by the tests that drive kinfolio in a real terminal: tmux with
# TERM=tmux-256color, 80 x 25, on a private socket, on a fresh copy of the
# sample tree in $work. Every step waits for its screen before keys are sent
# (keys sent before the terminal is set up are lost).
#
# Needs KINFOLIO_BIN and KINFOLIO_SOURCE; the test sets `sock` first.

BIN=${KINFOLIO_BIN:?KINFOLIO_BIN names the directory of the built programs}
SRC=${KINFOLIO_SOURCE:?KINFOLIO_SOURCE names the source tree}
command -v tmux >/dev/null || { echo "FAIL: tmux is not installed"; exit 1; }

work=$(mktemp -d)
cleanup() {
  tmux -L "$sock" kill-server 2>/dev/null
  rm -rf "$work" "$work.status"
}
trap cleanup EXIT
cp "$SRC"/sample/* "$work"/

screen() { tmux -L "$sock" capture-pane -p -t knf; }
keys() { tmux -L "$sock" send-keys -t knf "$@"; }

fail() {
  echo "FAIL: $*"
  echo "---- screen ----"
  screen 2>/dev/null
  exit 1
}

# Waits up to 10 seconds until the screen shows the text.
wait_for() {
  for _ in $(seq 100); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.1
  done
  fail "waited in vain for: $1"
}

expect_text() { screen | grep -qF -- "$1" || fail "screen does not show: $1"; }

# The locale kinfolio runs in; a test may set another before starting it.
knf_locale=${knf_locale:-C.UTF-8}

# Starts kinfolio on $work. The pane's command writes kinfolio's exit status
# to a file when it ends (tmux itself does not always report a dead pane's
# status).
start_kinfolio() {
  tmux -L "$sock" -f /dev/null new-session -d -s knf -x 80 -y 25 \
    "env TERM=tmux-256color LANG=$knf_locale LC_ALL=$knf_locale '$BIN/kinfolio' '$work'; echo \$? >'$work.status'" \
    || fail "cannot start tmux"
  tmux -L "$sock" set-option -t knf remain-on-exit on >/dev/null
}

# Waits up to 10 seconds for kinfolio to end; fails unless it ended with 0.
expect_clean_exit() {
  local status=""
  for _ in $(seq 100); do
    [ -s "$work.status" ] && { status=$(cat "$work.status"); break; }
    sleep 0.1
  done
  [ -n "$status" ] || fail "kinfolio did not end"
  [ "$status" = 0 ] || fail "kinfolio ended with status '$status'"
}
