// The tree as the web site shows it: every person of the name list with the
// facts that the index, the links and the charts show of a person (name,
// years, sex, parents, whether the person is living and hidden), held in
// memory for the whole write, and the places of each person's biography and
// references blocks, read from the files when the person's page is written.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "shared/data/dos_file.h"
#include "shared/data/records.h"

struct WebPerson {
  unsigned number = 0;
  std::string name;          // the name list's name (code page 437)
  int born = 0;              // year of birth, 0 when unknown
  int died = 0;              // year of death, 0 when unknown
  bool death_recorded = false;  // the death date holds any text
  long birth_order = 0;      // the birth date as a number that sorts by date, 0 unknown
  long birth_latest = 0;     // the latest day the birth date allows (yyyymmdd), 0 unknown
  unsigned father = 0;       // person numbers, 0 for none
  unsigned mother = 0;
  char sex = 0;              // 'M', 'F', or 0 (none or another letter)
  bool hidden = false;       // living, and living persons are hidden
};

// Where one person's text begins in a block file (after the opening line).
struct BlockPlace {
  uint16_t number;
  long offset;
};

struct WebTree {
  std::vector<WebPerson> persons;  // one per person number, in the name list's order
  std::vector<int32_t> position;   // by person number (0..65,535): index in persons, or -1
  // By position: the persons whose genealogy records name the person as a
  // spouse, those of person i at [named_start[i], named_start[i + 1]).
  std::vector<uint32_t> named_start;
  std::vector<uint16_t> named_by;
  std::vector<BlockPlace> biographies;  // by person number, then file order
  std::vector<BlockPlace> references;
  // Positions in the name list's surname order: the surname-first key, then
  // the rest of the name list record, in the sort program's signed byte
  // order. Hidden persons sort as "Living".
  std::vector<uint32_t> surname_order;

  // The person of that number, or nullptr when the name list lacks it.
  const WebPerson* find(unsigned number) const;
};

enum WebTreeResult {
  WEB_TREE_LOADED = 0,
  WEB_TREE_NO_NAME_LIST = 1,   // the name list file cannot be opened or read
  WEB_TREE_NOT_HELD = 2,       // the genealogy file exists but cannot be held in memory
};

// Reads the current tree: the name list (the first record of each person
// number counts; records without a usable number are no persons), the
// genealogy records as the family-links store gives them, and the places of
// the blocks. Persons are living when they have no death date and were
// born less than 100 years before `today` (yyyymmdd), or have no dates at
// all and a child or spouse born less than 100 years before it; with
// `hide_living` they are hidden. Leaves the family-links store loaded: the
// pages are written from it.
WebTreeResult load_web_tree(bool hide_living, long today, WebTree* tree);

// What the site shows of a person: the name, or "Living"; the years
// "1850-1920", "1850-", "-1920", or "" (hidden, or no year known).
const std::string& shown_name(const WebPerson& person);
std::string shown_years(const WebPerson& person);

// The children of `number` (records naming the person as father or mother)
// that have pages, born first first, the undated after them in file order.
std::vector<const WebPerson*> web_children(const WebTree& tree, unsigned number);
// The other children of the person's father and mother, each once, by birth.
std::vector<const WebPerson*> web_siblings(const WebTree& tree, const WebPerson& person);

// The person's marriages: those of the person's own record (`own`), each
// spouse once, then those that only the spouse's record names, each with
// the place and date of the first slot naming the person.
std::vector<Marriage> web_marriages(const WebTree& tree, const WebPerson& person,
                                    const GenealogyRecord& own);

// The lines of all blocks of `number` at `places` in `file`, in file order,
// an empty line between two blocks.
std::vector<std::string> web_block_lines(DosFile* file, const std::vector<BlockPlace>& places,
                                         unsigned number);
