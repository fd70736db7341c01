// The register of temporary files. Host paths are kept in a list whose
// nodes the signal handler walks, reading plain bytes and calling only
// unlink(); an index by path makes forgetting cheap when a sort has
// thousands of run files at once. Every change to either happens with the
// terminating signals held back.
#include "shared/data/temp_files.h"

#include <signal.h>
#include <unistd.h>

#include <list>
#include <string>
#include <unordered_map>

namespace {

std::list<std::string> registered;  // host paths, in the order registered
std::unordered_map<std::string, std::list<std::string>::iterator> registered_index;

std::string path_of(const char* name, bool exact) {
  if (name == nullptr || name[0] == '\0') return "";
  if (!exact) return dos_host_path(name);
  std::string spelled = name;
  if (spelled.size() >= 2 && spelled[1] == ':') spelled.erase(0, 2);
  for (char& c : spelled) {
    if (c == '\\') c = '/';
  }
  return spelled;
}

}  // namespace

DosFile* open_temporary_file(const char* name, const char* mode) {
  // Registered before it exists, so no signal finds it unregistered.
  register_temporary_file(name);
  DosFile* file = dos_open(name, mode);
  if (file == nullptr) forget_temporary_file(name);
  return file;
}

void register_temporary_file(const char* name, bool exact) {
  std::string path = path_of(name, exact);
  if (path.empty()) return;
  TerminatingSignalsHeld held;
  if (registered_index.count(path) != 0) return;
  registered.push_back(path);
  registered_index.emplace(path, std::prev(registered.end()));
}

void forget_temporary_file(const char* name, bool exact) {
  std::string path = path_of(name, exact);
  if (path.empty()) return;
  TerminatingSignalsHeld held;
  auto found = registered_index.find(path);
  if (found == registered_index.end()) return;
  registered.erase(found->second);
  registered_index.erase(found);
}

TerminatingSignalsHeld::TerminatingSignalsHeld() {
  sigset_t held;
  sigemptyset(&held);
  for (int s : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) sigaddset(&held, s);
  sigprocmask(SIG_BLOCK, &held, &before_);
}

TerminatingSignalsHeld::~TerminatingSignalsHeld() { sigprocmask(SIG_SETMASK, &before_, nullptr); }

int temporary_file_count() { return static_cast<int>(registered.size()); }

void remove_temporary_files_now() {
  // The register is left as it is: the program ends right after this.
  for (const std::string& path : registered) unlink(path.c_str());
}

void reset_temporary_files() {
  TerminatingSignalsHeld held;
  registered.clear();
  registered_index.clear();
}
