#!/bin/bash
# The five programs outside a terminal: --help and --version answer on
# standard output without starting anything; with standard input that is no
# terminal and no key script each ends at once with exit code 3 and a
# message; a terminal whose input ends (closed while hang-ups are ignored)
# ends the program instead of leaving it spinning. The time limits only
# guard against a hang. Needs KINFOLIO_BIN and KINFOLIO_SOURCE.
set -u
. "$(dirname "$0")/shell_test_support.sh"

cd "$top" || exit 1
cp "$source_dir"/sample/* .
printf 'x\r\n' > ADDRBOOK.TMP
before=$(ls -l --time-style=+%s.%N | md5sum)

# name ARGS: the program and the arguments that would start its work.
cases=("kinfolio" "knfaddr" "knfaddr LABELS" "knfutil" "knfged EXPORT" "knfsort LIST.TMP")
printf 'b\r\na\r\n' > LIST.TMP
for case in "${cases[@]}"; do
  set -- $case
  program=$1
  shift
  out=$(env -u KINFOLIO_KEYS -u KINFOLIO_KEYS_FD TERM=xterm-256color \
        timeout 30 "$bin/$program" "$@" < /dev/null 2> err)
  rc=$?
  [ "$rc" = 3 ] || fail "$case < /dev/null: exit $rc, expected 3"
  grep -q "^$program: standard input is not a terminal" err || fail "$case: no message: $(cat err)"
  [ -z "$out" ] || fail "$case: wrote to standard output: $out"
done
[ "$(cat LIST.TMP)" = "$(printf 'b\r\na\r')" ] || fail "knfsort sorted without a terminal"
[ -f ADDRBOOK.TMP ] || fail "knfaddr LABELS did its second phase without a terminal"

for program in kinfolio knfaddr knfutil knfged knfsort; do
  out=$(env -u KINFOLIO_KEYS TERM=xterm-256color timeout 30 "$bin/$program" --help < /dev/null)
  rc=$?
  [ "$rc" = 0 ] || fail "$program --help: exit $rc"
  echo "$out" | grep -q "^Usage: $program" || fail "$program --help: no usage line: $out"
  echo "$out" | grep -q -- "--version" || fail "$program --help: options not listed"
  out=$(env -u KINFOLIO_KEYS TERM=xterm-256color timeout 30 "$bin/$program" --version < /dev/null)
  [ "$?" = 0 ] || fail "$program --version: exit code"
  echo "$out" | grep -qx "$program [0-9][0-9.]*" || fail "$program --version: $out"
done
# knfaddr --help is an answer, not a mode word: ADDRBOOK.TMP stays.
[ -f ADDRBOOK.TMP ] || fail "knfaddr --help ran a second phase"

# A terminal that closes under a program that ignores hang-ups: its input
# ends, and the program must end too (it used to spin for ever).
if command -v python3 > /dev/null; then
  for program in kinfolio knfaddr knfutil; do
    result=$(timeout 60 python3 - "$bin/$program" <<'PY'
import fcntl, os, pty, select, signal, struct, sys, termios, time
pid, master = pty.fork()
if pid == 0:
    fcntl.ioctl(0, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    signal.signal(signal.SIGHUP, signal.SIG_IGN)
    os.environ["TERM"] = "xterm-256color"
    os.environ.pop("KINFOLIO_KEYS", None)
    os.execv(sys.argv[1], [sys.argv[1]])
# Wait for the menu to be drawn, then close the terminal.
data = b""
deadline = time.time() + 20
while time.time() < deadline and b"ENTER SELECTION" not in data:
    ready, _, _ = select.select([master], [], [], 0.5)
    if not ready:
        continue
    try:
        data += os.read(master, 65536)
    except OSError:
        break
os.close(master)
deadline = time.time() + 20
while time.time() < deadline:
    done, status = os.waitpid(pid, os.WNOHANG)
    if done:
        print("ended" if b"ENTER SELECTION" in data else "ended before its menu was drawn")
        sys.exit(0)
    time.sleep(0.05)
os.kill(pid, signal.SIGKILL)
os.waitpid(pid, 0)
print("still running")
PY
)
    [ "$result" = ended ] || fail "$program with a closed terminal: $result"
  done
fi

rm -f LIST.TMP err
after=$(ls -l --time-style=+%s.%N | md5sum)
[ "$before" = "$after" ] || fail "a program changed the tree: $(ls -l)"

finish
