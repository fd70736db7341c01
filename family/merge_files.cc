// Writing a merge into every file (merge_files.h).
//
// Each file is one cursor job: records of neither person and without a
// link to the second keep every byte; a changed link changes only its own
// fields. Block texts are read before the rewrite, since the second's
// blocks may stand before the first's.
#include "family/merge_files.h"

#include <cstdio>
#include <cstring>
#include <memory>

#include "shared/console/screen.h"
#include "shared/console/windows.h"
#include "shared/data/configuration.h"
#include "shared/data/family_links.h"
#include "shared/data/kept_lines.h"
#include "shared/data/name_lookup.h"
#include "shared/data/number_reader.h"
#include "shared/data/record_cursor.h"
#include "shared/data/tree_change.h"

namespace {

// Where the rewrite's own messages go: the rows above the alert box.
constexpr int kMessageRow = 3;
constexpr int kMessageLastRow = 16;

// Field positions in a genealogy line.
constexpr int kFather = 5;
constexpr int kMother = 6;
constexpr int kFirstSpouse = 7;

// `bytes` with field `index` (0-based) set to `value`; unchanged when the
// line has no such field.
std::string with_field(const std::string& bytes, int index, const std::string& value) {
  size_t start = 0;
  for (int k = 0; k < index; ++k) {
    const size_t bar = bytes.find('|', start);
    if (bar == std::string::npos) return bytes;
    start = bar + 1;
  }
  size_t end = bytes.find('|', start);
  if (end == std::string::npos) end = bytes.size();
  return bytes.substr(0, start) + value + bytes.substr(end);
}

// What the jobs share: the numbers, the merged records, the block texts.
struct MergeJob {
  std::string first;
  std::string second;
  NameRecord name{};
  bool has_record = false;
  GenealogyRecord record{};
  long first_index = -1;   // the records the lookups take
  long second_index = -1;
  std::vector<std::string> extra_lines;  // marriages past the fourth, for the references
};

// A genealogy line with its links to the second turned to the first.
std::string relinked(const RecordCursor& c, const MergeJob& job) {
  const GenealogyRecord& r = c.genealogy();
  std::string bytes = c.bytes();
  if (job.second == r.father) bytes = with_field(bytes, kFather, job.first);
  if (job.second == r.mother) bytes = with_field(bytes, kMother, job.first);
  const int fields = line_field_count(bytes);
  int first_slot = -1;
  for (int k = 0; k < 4; ++k) {
    if (job.first == r.marriages[k].spouse) {
      first_slot = k;
      break;
    }
  }
  for (int k = 0; k < 4; ++k) {
    if (job.second != r.marriages[k].spouse) continue;
    const int at = kFirstSpouse + 3 * k;
    if (first_slot < 0) {
      bytes = with_field(bytes, at, job.first);
      first_slot = k;
      continue;
    }
    if (fields < at + 3) continue;  // a cut slot is left as it stands
    // The same spouse twice: one marriage, the first's slot completed.
    const Marriage& kept = r.marriages[first_slot];
    const Marriage& other = r.marriages[k];
    const int kept_at = kFirstSpouse + 3 * first_slot;
    if (kept.place[0] == '\0' && other.place[0] != '\0') bytes = with_field(bytes, kept_at + 1, other.place);
    if (kept.date[0] == '\0' && other.date[0] != '\0') bytes = with_field(bytes, kept_at + 2, other.date);
    for (int f = 0; f < 3; ++f) bytes = with_field(bytes, at + f, "");
  }
  return bytes;
}

CursorJob names_job(std::shared_ptr<const MergeJob> job) {
  return [job](RecordCursor& c) {
    if (!c.is_record()) return 0;
    if (job->second == c.number()) c.drop();
    else if (job->first == c.number()) c.replace(job->name);
    return 0;
  };
}

CursorJob genealogy_job(std::shared_ptr<const MergeJob> job) {
  return [job](RecordCursor& c) {
    if (!c.is_record()) return 0;
    const bool first = job->first == c.number();
    if (job->second == c.number()) {
      // Where the first has no record, the merged one takes the second's place.
      if (job->has_record && job->first_index < 0 && c.index() == job->second_index) c.replace(job->record);
      else c.drop();
      return 0;
    }
    if (first && c.index() == job->first_index) {
      c.replace(job->record);
      return 0;
    }
    const std::string bytes = relinked(c, *job);
    if (bytes != c.bytes()) c.replace_bytes(bytes);
    return 0;
  };
}

CursorJob addresses_job(std::shared_ptr<const MergeJob> job) {
  return [job](RecordCursor& c) {
    if (c.is_record() && job->second == c.number()) c.replace_bytes(with_field(c.bytes(), 0, job->first));
    return 0;
  };
}

// The blocks of both persons in a block file, read before the rewrite.
struct BlockTexts {
  int first_blocks = 0;
  std::vector<std::string> second_bodies;  // in file order
};

BlockTexts read_block_texts(const char* file, const MergeJob& job) {
  BlockTexts texts;
  walk_data_file(file, DataFileKind::kBlocks, [&](RecordCursor& c) {
    if (!c.is_record()) return 0;
    if (job.first == c.number()) ++texts.first_blocks;
    if (job.second == c.number()) texts.second_bodies.push_back(c.block_body());
    return 0;
  });
  return texts;
}

void append_text(std::string* block, const std::string& text) {
  if (text.empty()) return;
  *block += text;
  if (block->back() != '\n') *block += '\n';
}

// The united block: `opening` ("|n"), the text before, the second's other
// bodies and the extra lines, then the closing "|".
std::string united_block(const std::string& opening, const std::string& body,
                         const std::vector<std::string>& bodies, size_t from,
                         const std::vector<std::string>& extra) {
  std::string block = opening + "\n";
  append_text(&block, body);
  for (size_t k = from; k < bodies.size(); ++k) append_text(&block, bodies[k]);
  for (const std::string& line : extra) block += line + "\n";
  return block + "|";
}

// The kept lines of the reference file name the second person as "@#I<n>@",
// in families "@#F<n>,<m>@" and in anchors such as "FAMS <n>": after the
// merge they name the first.
KeptRenumbering second_to_first(const MergeJob& job) {
  const unsigned first = static_cast<unsigned>(read_number(job.first.c_str()));
  const unsigned second = static_cast<unsigned>(read_number(job.second.c_str()));
  return KeptRenumbering{[first, second](unsigned n) { return n == second ? first : n; }, nullptr};
}

// The walk of a block file: the first's blocks united with the second's, the
// second's dropped; with `renumber` (the reference file) every block's kept
// lines follow the merge.
CursorJob blocks_job(std::shared_ptr<const MergeJob> job, BlockTexts texts, std::vector<std::string> extra,
                     bool renumber) {
  auto seen = std::make_shared<int>(0);
  auto second_seen = std::make_shared<int>(0);
  if (renumber) {
    const KeptRenumbering kept = second_to_first(*job);
    for (std::string& body : texts.second_bodies) body = renumber_kept_text(body, kept);
  }
  return [job, texts = std::move(texts), extra = std::move(extra), seen, second_seen,
          renumber](RecordCursor& c) {
    if (c.at_end()) {
      // Neither had a block, but there are lines to keep: a new block.
      if (texts.first_blocks == 0 && texts.second_bodies.empty() && !extra.empty()) {
        BlockText block;
        std::snprintf(block.number, sizeof block.number, "%s", job->first.c_str());
        block.lines = extra;
        c.end_line();
        c.insert_after(block);
      }
      return 0;
    }
    if (!c.is_record()) return 0;
    const std::string body = renumber ? renumber_kept_text(c.block_body(), second_to_first(*job)) : c.block_body();
    if (job->first == c.number() && ++*seen == texts.first_blocks) {
      const std::string& bytes = c.bytes();
      const size_t line_end = bytes.find('\n');
      const std::string opening = line_end == std::string::npos ? "|" + job->first : bytes.substr(0, line_end);
      c.replace_bytes(united_block(opening, body, texts.second_bodies, 0, extra));
    } else if (job->second == c.number()) {
      if (texts.first_blocks == 0 && (*second_seen)++ == 0) {
        c.replace_bytes(united_block("|" + job->first, texts.second_bodies[0], texts.second_bodies, 1, extra));
      } else {
        c.drop();
      }
    } else if (body != c.block_body()) {
      c.replace_bytes(c.bytes_with_block(c.number(), body));
    }
    return 0;
  };
}

}  // namespace

std::vector<std::string> kept_marriage_lines(const Marriage& marriage) {
  std::vector<std::string> lines{std::string("_@FAM ") + marriage.spouse, "_1 MARR"};
  if (marriage.date[0] != '\0') lines.push_back(std::string("_2 DATE ") + marriage.date);
  if (marriage.place[0] != '\0') lines.push_back(std::string("_2 PLAC ") + marriage.place);
  return lines;
}

std::vector<RewriteStep> merge_steps(const MergePlan& plan) {
  auto job = std::make_shared<MergeJob>();
  job->first = plan.side[0].number;
  job->second = plan.side[1].number;
  job->name = merged_name_record(plan);
  job->has_record = merged_has_record(plan);
  job->record = merged_genealogy_record(plan);
  tidy_genealogy_record(&job->record);
  job->first_index = family_record_index(job->first.c_str());
  job->second_index = family_record_index(job->second.c_str());
  for (const Marriage& m : merged_extra_marriages(plan)) {
    for (const std::string& line : kept_marriage_lines(m)) job->extra_lines.push_back(line);
  }

  std::vector<RewriteStep> steps;
  steps.push_back(cursor_step(name_file, "MERGE1.TMP", DataFileKind::kNames, names_job(job)));
  if (dos_exists(genealogy_file)) {
    steps.push_back(cursor_step(genealogy_file, "MERGE2.TMP", DataFileKind::kGenealogy, genealogy_job(job)));
  }
  if (dos_exists(address_file)) {
    steps.push_back(cursor_step(address_file, "MERGE3.TMP", DataFileKind::kAddresses, addresses_job(job)));
  }
  if (dos_exists(biography_file)) {
    steps.push_back(cursor_step(biography_file, "MERGE4.TMP", DataFileKind::kBlocks,
                                blocks_job(job, read_block_texts(biography_file, *job), {}, false)));
  }
  if (dos_exists(reference_file) || !job->extra_lines.empty()) {
    RewriteOptions options;
    options.missing_ok = true;  // made for the marriages past the fourth
    // One job for the blocks and the end, so that both see the same count.
    CursorJob references = blocks_job(job, read_block_texts(reference_file, *job), job->extra_lines, true);
    steps.push_back(cursor_step(reference_file, "MERGE5.TMP", DataFileKind::kBlocks, references, references,
                                options));
  }
  return steps;
}

void show_merge_refusal(const MergePlan& plan, const MergeRefusal& refusal) {
  const std::string title = "CANNOT MERGE #" + plan.side[1].number + " INTO #" + plan.side[0].number + ":";
  alert_box(title.c_str(), refusal.line1.c_str(), refusal.line2.c_str(), "PRESS ENTER TO CONTINUE ", 1);
}

int merge_persons(const MergePlan& plan) {
  const MergeRefusal refusal = merge_refusal(plan);
  if (refusal.refused()) {
    show_merge_refusal(plan, refusal);
    return -1;
  }
  std::vector<RewriteStep> steps = merge_steps(plan);
  // A failed rewrite tells why in lines at the cursor: above the alert box.
  for (int row = kMessageRow; row <= kMessageLastRow; ++row) {
    goto_xy(1, row);
    clear_to_end_of_line();
  }
  goto_xy(1, kMessageRow);
  TreeChange change(merge_description(plan));  // one change of the tree's history, to undo
  const int result = rewrite_data_files(steps);
  release_name_cache();
  release_family_links();
  if (result != 0) {
    // The rewrite has said what failed; this says what it means.
    alert_box("THE PERSONS WERE NOT MERGED:", "EVERY FILE IS AS IT WAS", "", "PRESS ENTER TO CONTINUE ", 1);
    return -1;
  }
  return 0;
}

std::string merge_description(const MergePlan& plan) {
  return "MERGE PERSONS: #" + plan.side[1].number + " INTO #" + plan.side[0].number + " " +
         merged_name_record(plan).name;
}
