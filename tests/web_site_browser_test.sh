#!/bin/bash
# The family web site in a real browser: kinfolio writes the sample tree's
# site through main menu item 6 from a key script, then headless Chromium
# opens index.html and one person's page from the folder and takes a
# screenshot of each; a page that rendered shows more than one colour.
# Skipped (exit 77, with a message) only where chromium is not installed,
# which `make test` installs with the other tools when the machine can.
set -u
. "$(dirname "$0")/shell_test_support.sh"

browser=$(command -v chromium || command -v chromium-browser || true)
if [ -z "$browser" ]; then
  echo "SKIPPED: Debian's chromium is not installed (make deps installs it where it can)"
  exit 77
fi

work="$top/work"
mkdir -p "$work"
cp "$source_dir"/sample/* "$work"/
printf '"6" ENTER ENTER ENTER "q" ENTER\n' > "$top/keys"
(cd "$work" && KINFOLIO_KEYS="$top/keys" KINFOLIO_SCREEN="$top/screen" KINFOLIO_TODAY=2026-06-01 \
  "$bin/kinfolio" > "$top/out" 2>&1)
status=$?
[ "$status" -eq 0 ] || fail "kinfolio ended with $status"
[ -f "$work/SAMPLE10-WEB/index.html" ] || fail "no site was written"

site="$work/SAMPLE10-WEB"
python3 "$source_dir/tests/web_site_check.py" site "$site" $(seq 1 40) > "$top/check" 2>&1 ||
  fail "the site is not sound: $(cat "$top/check")"

for page in index.html 12.html; do
  shot="$top/${page%.html}.png"
  timeout 120 "$browser" --headless --no-sandbox --disable-gpu --disable-quic --no-first-run \
    --disable-background-networking --disable-component-update --disable-sync \
    --user-data-dir="$top/profile-${page%.html}" --window-size=1000,1200 \
    --screenshot="$shot" "file://$site/$page" > "$top/browser.log" 2>&1
  if [ ! -s "$shot" ]; then
    fail "no screenshot of $page: $(tail -3 "$top/browser.log")"
    continue
  fi
  colours=$(python3 "$source_dir/tests/web_site_check.py" colours "$shot")
  if [ "${colours:-0}" -gt 1 ] 2>/dev/null; then
    echo "$page: $colours colours"
  else
    fail "the screenshot of $page is blank ($colours colour)"
  fi
  # Kept for a look when WEB_SITE_SHOTS names a folder.
  [ -n "${WEB_SITE_SHOTS:-}" ] && cp "$shot" "$WEB_SITE_SHOTS/"
done
finish
