// Test support: generated trees for the tree jobs' tests and benchmarks.
//
// write_test_tree writes the five person files of a tree of `count` persons
// numbered `first`, `first` + 1, ... as DOS text files (CR LF), with plain
// file streams, so that what the jobs read never passes through the code
// under test. The pattern, for person n (the k-th, k from 1):
// - name list: "Given<n> SURNAME<k % 7>|n|<k % 28 + 1> JAN 1900|" and the
//   flag "x" for every tenth person;
// - genealogy: father n - 2 and mother n - 1 where those are persons of the
//   tree; the first person's father is written "0" (a link to nobody), the
//   second's is empty; spouse: the neighbour (n + 1 for odd k, n - 1 for
//   even k) when there is one; sex M for odd k, F for even k;
// - address line for every third person, a biography block for every fourth,
//   a reference block for every fifth.
#pragma once

#include <fstream>
#include <string>

struct TestTreeFiles {
  bool addresses = true;
  bool biographies = true;
  bool references = true;
};

inline void write_test_tree(const std::string& base, unsigned count, unsigned first = 1,
                            TestTreeFiles files = {}) {
  std::ofstream nam(base + ".NAM", std::ios::binary);
  std::ofstream gen(base + ".GEN", std::ios::binary);
  std::ofstream adr, bio, ref;
  if (files.addresses) adr.open(base + ".ADR", std::ios::binary);
  if (files.biographies) bio.open(base + ".BIO", std::ios::binary);
  if (files.references) ref.open(base + ".REF", std::ios::binary);
  const unsigned last = first + count - 1;
  for (unsigned k = 1; k <= count; ++k) {
    const unsigned n = first + k - 1;
    const std::string number = std::to_string(n);
    nam << "Given" << n << " SURNAME" << k % 7 << "|" << n << "|" << k % 28 + 1 << " JAN 1900|"
        << (k % 10 == 0 ? "x" : "") << "\r\n";
    std::string father = k == 1 ? "0" : k == 2 ? "" : std::to_string(n - 2);
    std::string mother = k >= 2 ? std::to_string(n - 1) : "";
    std::string spouse;
    if (k % 2 == 1 && n < last) spouse = std::to_string(n + 1);
    if (k % 2 == 0) spouse = std::to_string(n - 1);
    gen << number << "|1 JAN 1900|Town" << n << "|||" << father << "|" << mother << "|" << spouse
        << "|" << (spouse.empty() ? "" : "Church") << "|" << (spouse.empty() ? "" : "1920")
        << "||||||||||JOB" << n << "|||||" << (k % 2 == 1 ? "M" : "F") << "\r\n";
    if (files.addresses && k % 3 == 0) {
      adr << number << "|Label " << n << "|" << n << " Main St|City|ZIP" << n << "|555-" << n
          << "||Memo " << n << "\r\n";
    }
    if (files.biographies && k % 4 == 0) {
      bio << "\r\n|" << number << "\r\nBiography of " << n << "\r\nsecond line\r\n|\r\n";
    }
    if (files.references && k % 5 == 0) {
      ref << "\r\n|" << number << "\r\nSource for " << n << "\r\n|\r\n";
    }
  }
}
