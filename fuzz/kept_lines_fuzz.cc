// The kept lines of a GEDCOM import over any bytes: a reference file read
// into blocks by the record cursor, each block's text renumbered whole and
// its lines read into kept lines and renumbered (as combine, split and
// deletion do), the tree's block cut down to what a branch reaches, the kept
// text made plain and turned into UTF-8; and the export of a tree whose
// reference file is those bytes.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "gedcom/kept_text.h"
#include "shared/data/kept_lines.h"
#include "shared/data/record_cursor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz_begin("");
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  fuzz_put("KEPT.REF", bytes);
  const KeptRenumbering renumbering{[](unsigned n) { return n % 3 == 0 ? 0u : n + 7; },
                                    [](const std::string& id) { return id + "_2"; }};
  struct Block {
    std::string number;
    std::vector<std::string> lines;
    std::string body;
  };
  std::vector<Block> blocks;
  walk_data_file("KEPT.REF", DataFileKind::kBlocks, [&blocks](RecordCursor& cursor) {
    if (cursor.is_record()) blocks.push_back({cursor.number(), cursor.block().lines, cursor.block_body()});
    return 0;
  });
  for (const Block& block : blocks) {
    (void)renumber_kept_text(block.body, renumbering);
    KeptBlock kept = read_kept_block(block.lines, block.number == TREE_BLOCK ? "TOP" : "INDI");
    for (const KeptGroup& group : kept.groups) {
      for (const KeptLine& line : group.lines) {
        std::vector<std::string> formatted;
        format_kept_line(line, &formatted);
        (void)parse_kept_pointer(line.value);
        (void)plain_text(line.value);
        (void)tree_text_to_utf8(line.value);
      }
      (void)kept_path_numbers(group.anchor);
    }
    for (const std::string& line : block.lines) (void)renumber_kept_line(line, renumbering);
    std::vector<std::string> wanted;
    collect_record_pointers(parse_kept_lines(block.lines), &wanted);
    (void)reachable_tree_block(block.lines, wanted);
  }
  (void)plain_text(bytes);
  return 0;
}
