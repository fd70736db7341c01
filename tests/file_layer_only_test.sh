#!/bin/bash
# Files go through the file layer: outside shared/data, and apart from the
# tests, their support headers, the fuzz harnesses and the benchmarks, no
# source calls fopen, open, rename, unlink, remove, mkstemp and their kin,
# uses file streams,
# opens a file for a program it starts, or calls the std::filesystem
# functions that change files. Comments and quoted texts do not count. The
# scanner is first tried on a planted tree, so it is known to find what it
# looks for. Needs KINFOLIO_SOURCE (and KINFOLIO_BIN, unused).
set -u
. "$(dirname "$0")/shell_test_support.sh"

# Not part of a longer name, not a member call; "::" or "std::" may qualify.
start='(^|^(std)?::|[^A-Za-z0-9_.>:]|[^A-Za-z0-9_](std)?::)'
call='[ \t]*[(]'
# An argument follows (or the next line holds it): a function of the suite
# declared or called as name() is another thing.
argument='([ \t]*[^) \t]|[ \t]*$)'
forbidden="${start}(fopen|freopen|rename|renameat|renameat2|unlink|unlinkat|mkdir|rmdir|mkstemp|mkstemps|mkostemp|mkostemps|mkdtemp|mktemp|tmpfile|tmpnam|posix_spawn_file_actions_addopen)${call}"
forbidden+="|${start}(open|open64|openat|creat)${call}${argument}"
# remove( of one path; the algorithm std::remove(first, last, value) is no file call.
forbidden+="|${start}remove${call}([ \t]*[^,() \t][^,()]*([(][^,()]*[)][^,()]*)*[)]|[ \t]*$)"
forbidden+='|(^|[^A-Za-z0-9_])(ifstream|ofstream|fstream)([^A-Za-z0-9_]|$)'
changes='(remove|remove_all|rename|create_directory|create_directories|create_symlink|create_directory_symlink|create_hard_link|copy|copy_file|copy_symlink|resize_file|permissions)'
forbidden+="|(filesystem::|(^|[^A-Za-z0-9_])fs::)${changes}${call}"
forbidden+="|(^|[^A-Za-z0-9_.>:])(remove_all|create_directory|create_directories|create_symlink|create_directory_symlink|create_hard_link|copy_file|copy_symlink|resize_file)${call}${argument}"

# sources ROOT: the product sources under ROOT, one path a line.
sources() {
  local root=$1
  find "$root" -mindepth 1 \( -type d \( -path "$root/shared/data" -o -path "$root/tests" -o -path "$root/bench" -o -path "$root/fuzz" \
      -o -name 'build*' -o -name CMakeFiles -o -name _deps -o -name demo -o -name '.?*' \) \) -prune \
    -o -type f \( -name '*.cc' -o -name '*.h' -o -name '*.cpp' -o -name '*.hpp' \) ! -name '*test*' -print |
    sort
}

# scan ROOT: "path:line<TAB>text" for each forbidden call in the sources under
# ROOT, paths relative to ROOT. Comments and the insides of quoted texts
# are blanked first.
scan() {
  local root=$1
  sources "$root" | sed "s|^$root/||" | (cd "$root" && xargs -r awk -v bad="$forbidden" '
    FNR == 1 { block = 0 }
    {
      s = $0; n = length(s); out = ""; i = 1
      while (i <= n) {
        c = substr(s, i, 1)
        if (block) {
          if (substr(s, i, 2) == "*/") { block = 0; out = out " "; i += 2 } else i++
          continue
        }
        if (substr(s, i, 2) == "//") break
        if (substr(s, i, 2) == "/*") { block = 1; i += 2; continue }
        if (c == "\"" || c == "\047") {
          out = out c c; i++
          while (i <= n) {
            d = substr(s, i, 1)
            if (d == "\\") { i += 2; continue }
            i++
            if (d == c) break
          }
          continue
        }
        out = out c; i++
      }
      if (out ~ bad) { text = $0; sub(/^[ \t]+/, "", text); print FILENAME ":" FNR "\t" text }
    }')
}

# The scanner on a planted tree: every line of bad.cc is found, nothing
# else is.
plant="$top/plant"
mkdir -p "$plant/shared/console" "$plant/shared/data" "$plant/tests" "$plant/bench" "$plant/fuzz" \
  "$plant/addrbook" "$plant/build/x"
cat > "$plant/shared/console/bad.cc" <<'EOF'
  int fd = open(path, O_RDONLY | O_CLOEXEC);
  FILE* f = std::fopen(name, "r");
  ::unlink(path.c_str());
  if (rename(from, to) != 0) return -1;
  std::remove(dos_host_path(name).c_str());
  int fd = mkstemp(pattern.data());
  std::filesystem::remove_all(dir, ignored);
  fs::rename(a, b);
  std::ofstream out(name, std::ios::binary);
  posix_spawn_file_actions_addopen(&actions, 0, path, O_RDONLY, 0);
  int fd = ::open(
  x = 1; FILE* g = fopen("A", "w");  // a comment after the call
  std::filesystem::create_directories(dir);
EOF
cat > "$plant/shared/console/good.cc" <<'EOF'
// unlink(path) and open(name) in a comment
  bool open() {
  if (sources.open() != 0) return -1;
  window->open(x);
  DosFile* f = dos_open(name, "r");
  dos_remove(name);
  const char* text = "open(x) rename(a, b) \" unlink(y)";
  char quote = '"'; reopen(window);
  v.erase(std::remove(v.begin(), v.end(), 0), v.end());
  /* remove(path) on one line */ int a = 1;
  /* a comment over lines,
     unlink(path) in it */
  remove_temporary_files_now(); files.remove_all(); remove_all(); remove(); list.remove();
  if (std::filesystem::exists(p)) host_remove(p);
EOF
bad_lines=$(wc -l < "$plant/shared/console/bad.cc")
for excluded in shared/data/file.cc tests/file.cc bench/file_bench.cc fuzz/file_fuzz.cc addrbook/file_test.cc \
                addrbook/label_test_support.h build/x/file.cc; do
  cp "$plant/shared/console/bad.cc" "$plant/$excluded"
done
expected=$(for ((n = 1; n <= bad_lines; ++n)); do echo "shared/console/bad.cc:$n"; done)
found=$(scan "$plant" | cut -f1)
[ "$found" = "$expected" ] ||
  fail "the scanner on the planted tree found:"$'\n'"$(scan "$plant")"$'\n'"expected each line of bad.cc, nothing else"

# The product sources: enough of them read, and no call found.
count=$(sources "$source_dir" | wc -l)
[ "$count" -ge 50 ] || fail "only $count product sources found under $source_dir"
sources "$source_dir" | grep -q '/shared/console/program\.cc$' || fail "shared/console/program.cc not scanned"
while IFS= read -r hit; do
  [ -n "$hit" ] && fail "${hit%%$'\t'*}: a file call outside the file layer (shared/data): ${hit#*$'\t'}"
done <<< "$(scan "$source_dir")"

finish
