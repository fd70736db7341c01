// Processor time of the benchmark process, user and system together: on a
// shared machine it does not depend on what else runs, as wall time does.
#pragma once

#include <sys/resource.h>

inline double processor_seconds() {
  struct rusage usage {};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}
