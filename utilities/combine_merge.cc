// The merge of two trees into the files of a third.
//
// The first source is copied as it stands (its genealogy records through the
// record writer, which empties links to no person and upper-cases the sex);
// every person number of the second source, in every file, is raised by the
// offset, the largest person number of the first source's name list. Name
// list and genealogy records are read and written field by field; address
// lines and the biography and reference blocks are copied by the record
// cursor with only their person numbers rewritten, so text the layouts do
// not know passes through unchanged. In the second source's reference
// blocks the kept lines of a GEDCOM import (kept_lines.h) are renumbered
// too: their pointers to persons and the numbers of their paths, and the
// ids of the records of its tree's block that the first source's tree's
// block uses already ("S1" becomes "S1_2"), so that no pointer ends up on
// the wrong person or record.
//
// A data file of a source that does not exist is no error; one that exists
// but cannot be opened or read stops the job, since the new tree would
// silently lack it.
#include <cstdio>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/kept_lines.h"
#include "shared/data/records.h"
#include "utilities/combine.h"
#include "utilities/person_numbers.h"
#include "utilities/record_copy.h"
#include "utilities/tree_names.h"

namespace {

std::string file_of(const char* base, const char* extension) {
  char name[80];
  return tree_file_name(name, sizeof name, base, extension);
}

// The two sources of one kind of file, open for reading while it is copied.
class SourcePair {
 public:
  SourcePair(const CombineNames& names, const char* extension)
      : name1_(file_of(names.source1, extension)), name2_(file_of(names.source2, extension)) {}
  ~SourcePair() {
    if (one != nullptr) dos_close(one);
    if (two != nullptr) dos_close(two);
  }
  // Opens the sources that exist; -1 ("CANNOT OPEN:") when one exists but
  // does not open.
  int open() {
    if (open_if_present(name1_.c_str(), &one) != 0) return -1;
    return open_if_present(name2_.c_str(), &two);
  }
  bool any() const { return one != nullptr || two != nullptr; }
  // A reference file for the disk-space guard, or nullptr.
  const char* reference1() const { return one != nullptr ? name1_.c_str() : nullptr; }
  const char* reference2() const { return two != nullptr ? name2_.c_str() : nullptr; }
  // -1 ("CANNOT READ:") when reading either source failed.
  int check_read() const {
    const char* failed = nullptr;
    if (one != nullptr && dos_read_error(one)) failed = name1_.c_str();
    if (two != nullptr && dos_read_error(two)) failed = name2_.c_str();
    if (failed == nullptr) return 0;
    alert_box("CANNOT READ:", failed, "", "PRESS ENTER TO CONTINUE ", 1);
    return -1;
  }

  DosFile* one = nullptr;
  DosFile* two = nullptr;

 private:
  std::string name1_;
  std::string name2_;
};

// Copies `in` unit by unit as it stands, ending it with a line end so that
// what follows starts a line of its own.
void copy_all(DosFile* in, DosFile* out, DataFileKind kind) {
  walk_records(in, out, kind, [](RecordCursor&) { return 0; },
               [](RecordCursor& end) {
                 end.end_line();
                 return 0;
               });
}

int merge_name_lists(const CombineNames& names, unsigned long offset, NewTreeFiles* files) {
  SourcePair sources(names, ".NAM");
  const std::string target = file_of(names.destination, ".NAM");
  if (sources.open() != 0) return -1;
  DosFile* out = files->start(target.c_str(), "NEWNAM.TMP", sources.reference1(), sources.reference2());
  if (out == nullptr) return -1;
  console_printf("\n\n\n\tCreating '%s.NAM'\n", names.destination);
  NameRecord record;
  if (sources.one != nullptr) {
    while (read_name_record(sources.one, &record) == 0) write_name_record(out, &record);
  }
  if (sources.two != nullptr) {
    while (read_name_record(sources.two, &record) == 0) {
      std::snprintf(record.number, sizeof record.number, "%s", renumbered(record.number, offset).c_str());
      write_name_record(out, &record);
    }
  }
  return sources.check_read();
}

// Source 2's address lines: the person number raised, the rest as it stands;
// a line without fields (an empty line) is kept as it is.
void renumber_addresses(DosFile* in, DosFile* out, unsigned long offset) {
  walk_records(in, out, DataFileKind::kAddresses, [offset](RecordCursor& cursor) {
    if (cursor.bytes().find('|') == std::string::npos) return 0;
    char number[NUMBER_SIZE];
    line_field(cursor.bytes(), 0, number, NUMBER_SIZE);
    cursor.replace_bytes(cursor.bytes_with_field(0, renumbered(number, offset)));
    return 0;
  }, [](RecordCursor& end) {
    end.end_line();
    return 0;
  });
}

int merge_addresses(const CombineNames& names, unsigned long offset, NewTreeFiles* files) {
  SourcePair sources(names, ".ADR");
  if (sources.open() != 0) return -1;
  if (!sources.any()) return 0;
  const std::string target = file_of(names.destination, ".ADR");
  DosFile* out = files->start(target.c_str(), "NEWADR.TMP", sources.reference1(), sources.reference2());
  if (out == nullptr) return -1;
  console_printf("\tCreating '%s'\n", target.c_str());
  if (sources.one != nullptr) copy_all(sources.one, out, DataFileKind::kAddresses);
  if (sources.two != nullptr) renumber_addresses(sources.two, out, offset);
  return sources.check_read();
}

// Source 2's genealogy record, field by field, its numbers raised; the sex
// as it was read.
void write_renumbered_genealogy(DosFile* out, const GenealogyRecord& g, unsigned long offset) {
  dos_printf(out, "%s|%s|%s|%s|%s|%s|%s|", renumbered(g.number, offset).c_str(), g.birth_date,
             g.birth_place, g.death_date, g.death_place, renumbered_link(g.father, offset).c_str(),
             renumbered_link(g.mother, offset).c_str());
  for (const Marriage& m : g.marriages) {
    dos_printf(out, "%s|%s|%s|", renumbered_link(m.spouse, offset).c_str(), m.place, m.date);
  }
  for (const auto& item : g.misc) dos_printf(out, "%s|", item);
  dos_printf(out, "%s\n", g.sex);
}

int merge_genealogy(const CombineNames& names, unsigned long offset, NewTreeFiles* files) {
  SourcePair sources(names, ".GEN");
  if (sources.open() != 0) return -1;
  if (!sources.any()) return 0;
  const std::string target = file_of(names.destination, ".GEN");
  DosFile* out = files->start(target.c_str(), "NEWGEN.TMP", sources.reference1(), sources.reference2());
  if (out == nullptr) return -1;
  console_printf("\tCreating '%s.GEN'\n", names.destination);
  if (sources.one != nullptr) {
    GenealogyRecord record;
    while (read_genealogy_record(sources.one, &record) == 0) {
      tidy_genealogy_record(&record);
      write_genealogy_record(out, &record);
    }
  }
  if (sources.two != nullptr) {
    GenealogyRecord record;
    while (read_genealogy_record(sources.two, &record) == 0) {
      write_renumbered_genealogy(out, record, offset);
    }
  }
  return sources.check_read();
}

// The record ids of the tree's blocks (number 0) of a reference file; the
// file is read from its start and left there.
std::vector<std::string> tree_block_ids(DosFile* file) {
  std::vector<std::string> ids;
  walk_records(file, nullptr, DataFileKind::kBlocks, [&ids](RecordCursor& cursor) {
    if (!cursor.is_record() || std::string(cursor.number()) != TREE_BLOCK) return 0;
    for (const std::string& id : kept_record_ids(parse_kept_lines(cursor.block().lines))) ids.push_back(id);
    return 0;
  });
  dos_seek(file, 0);
  return ids;
}

// New ids for the second source's records whose ids the first uses.
std::unordered_map<std::string, std::string> record_renames(DosFile* one, DosFile* two) {
  std::unordered_map<std::string, std::string> renames;
  if (one == nullptr || two == nullptr) return renames;
  std::vector<std::string> first = tree_block_ids(one);
  std::vector<std::string> second = tree_block_ids(two);
  std::unordered_set<std::string> taken(first.begin(), first.end());
  taken.insert(second.begin(), second.end());
  const std::unordered_set<std::string> used(first.begin(), first.end());
  for (const std::string& id : second) {
    if (used.count(id) == 0 || renames.count(id) != 0) continue;
    std::string renamed;
    for (int n = 2; renamed.empty() || taken.count(renamed) != 0; ++n) renamed = id + "_" + std::to_string(n);
    taken.insert(renamed);
    renames.emplace(id, renamed);
  }
  return renames;
}

// Source 2's blocks: the number of each opening line raised (with `kept`,
// every line of the text through renumber_kept_line too), everything else
// as it stands.
void renumber_blocks(DosFile* in, DosFile* out, unsigned long offset, const KeptRenumbering* kept) {
  walk_records(in, out, DataFileKind::kBlocks, [offset, kept](RecordCursor& cursor) {
    if (!cursor.is_record()) return 0;
    const std::string number = renumbered(cursor.number(), offset);
    if (kept == nullptr) {
      cursor.replace_bytes(cursor.bytes_with_block_number(number.c_str()));
    } else {
      cursor.replace_bytes(cursor.bytes_with_block(number.c_str(), renumber_kept_text(cursor.block_body(), *kept)));
    }
    return 0;
  });
}

int merge_blocks(const CombineNames& names, const char* extension, const char* temporary,
                 unsigned long offset, NewTreeFiles* files) {
  SourcePair sources(names, extension);
  if (sources.open() != 0) return -1;
  if (!sources.any()) return 0;
  const std::string target = file_of(names.destination, extension);
  DosFile* out = files->start(target.c_str(), temporary, sources.reference1(), sources.reference2());
  if (out == nullptr) return -1;
  console_printf("\tCreating '%s'\n", target.c_str());
  // The reference file's kept lines: persons raised, clashing record ids renamed.
  const bool references = std::string(extension) == ".REF";
  const std::unordered_map<std::string, std::string> renames =
      references ? record_renames(sources.one, sources.two) : std::unordered_map<std::string, std::string>{};
  const KeptRenumbering kept{[offset](unsigned n) { return static_cast<unsigned>(n + offset); },
                             [&renames](const std::string& id) {
                               auto found = renames.find(id);
                               return found == renames.end() ? id : found->second;
                             }};
  if (sources.one != nullptr) copy_all(sources.one, out, DataFileKind::kBlocks);
  if (sources.two != nullptr) renumber_blocks(sources.two, out, offset, references ? &kept : nullptr);
  return sources.check_read();
}

void keep_largest(unsigned long* largest, const char* number) {
  const unsigned long value = person_number_or_none(number);
  if (value > *largest) *largest = value;
}

}  // namespace

unsigned long largest_name_number(const char* name_file) {
  unsigned long largest = 0;
  DosFile* file = dos_open(name_file, "r");
  if (file == nullptr) return 0;
  NameRecord record;
  while (read_name_record(file, &record) == 0) keep_largest(&largest, record.number);
  dos_close(file);
  return largest;
}

unsigned long largest_person_number(const char* base) {
  unsigned long largest = largest_name_number(file_of(base, ".NAM").c_str());
  if (DosFile* file = dos_open(file_of(base, ".GEN").c_str(), "r")) {
    GenealogyRecord record;
    while (read_genealogy_record(file, &record) == 0) {
      keep_largest(&largest, record.number);
      keep_largest(&largest, record.father);
      keep_largest(&largest, record.mother);
      for (const Marriage& m : record.marriages) keep_largest(&largest, m.spouse);
    }
    dos_close(file);
  }
  const auto keep_record_number = [&largest](RecordCursor& cursor) {
    if (cursor.is_record()) keep_largest(&largest, cursor.number());
    return 0;
  };
  walk_data_file(file_of(base, ".ADR").c_str(), DataFileKind::kAddresses, keep_record_number);
  for (const char* extension : {".BIO", ".REF"}) {
    walk_data_file(file_of(base, extension).c_str(), DataFileKind::kBlocks, keep_record_number);
  }
  return largest;
}

int combine_merge(const CombineNames& names, unsigned long offset, NewTreeFiles* files) {
  if (merge_name_lists(names, offset, files) != 0) return -1;
  if (merge_addresses(names, offset, files) != 0) return -1;
  if (merge_genealogy(names, offset, files) != 0) return -1;
  if (merge_blocks(names, ".BIO", "NEWBIO.TMP", offset, files) != 0) return -1;
  return merge_blocks(names, ".REF", "NEWREF.TMP", offset, files);
}
