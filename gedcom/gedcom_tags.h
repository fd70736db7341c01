// The tags of GEDCOM 5.5.1 (lineage-linked form): which are standard, and
// under which of them text may go on in CONT and CONC lines. The export
// writes every other tag with a leading "_", the mark of an extension; the
// grammar checker holds a file to the same table.
#pragma once

#include <string>
#include <string_view>

// True for a tag of the standard (upper case, as the standard spells it).
bool is_standard_gedcom_tag(std::string_view tag);

// True for a tag that begins with "_" (an extension).
inline bool is_extension_gedcom_tag(std::string_view tag) { return !tag.empty() && tag[0] == '_'; }

// True when a CONT line may stand under `tag` (a new line of its text).
// Extensions take both CONT and CONC.
bool gedcom_tag_takes_cont(std::string_view tag);
// True when a CONC line may stand under `tag` (its text goes on).
bool gedcom_tag_takes_conc(std::string_view tag);

// True for an event or ordinance (BIRT, BURI, MARR, EVEN, BAPL, ...): a line
// that asserts something by itself, even without value or lines under it.
bool is_gedcom_event_tag(std::string_view tag);

// The tag as it may be written: a standard tag or an extension stays; any
// other ("MISC", "FATH", "COMM") gets a leading "_". Characters that a tag
// cannot hold (anything but letters, digits and "_") become "_"; an empty
// tag becomes "_".
std::string written_gedcom_tag(std::string_view tag);
