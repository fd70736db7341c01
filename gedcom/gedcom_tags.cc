// The tag table of GEDCOM 5.5.1 (its appendix of lineage-linked tags), kept
// sorted so that a look-up is a binary search.
#include "gedcom/gedcom_tags.h"

#include <algorithm>
#include <iterator>
#include <cctype>

namespace {

constexpr std::string_view kStandardTags[] = {
    "ABBR", "ADDR", "ADOP", "ADR1", "ADR2", "ADR3", "AFN",  "AGE",  "AGNC", "ALIA", "ANCE", "ANCI",
    "ANUL", "ASSO", "AUTH", "BAPL", "BAPM", "BARM", "BASM", "BIRT", "BLES", "BURI", "CALN", "CAST",
    "CAUS", "CENS", "CHAN", "CHAR", "CHIL", "CHR",  "CHRA", "CITY", "CONC", "CONF", "CONL", "CONT",
    "COPR", "CORP", "CREM", "CTRY", "DATA", "DATE", "DEAT", "DESC", "DESI", "DEST", "DIV",  "DIVF",
    "DSCR", "EDUC", "EMAIL", "EMIG", "ENDL", "ENGA", "EVEN", "FACT", "FAM",  "FAMC", "FAMF", "FAMS",
    "FAX",  "FCOM", "FILE", "FONE", "FORM", "GEDC", "GIVN", "GRAD", "HEAD", "HUSB", "IDNO", "IMMI",
    "INDI", "LANG", "LATI", "LEGA", "LONG", "MAP",  "MARB", "MARC", "MARL", "MARR", "MARS", "MEDI",
    "NAME", "NATI", "NATU", "NCHI", "NICK", "NMR",  "NOTE", "NPFX", "NSFX", "OBJE", "OCCU", "ORDI",
    "ORDN", "PAGE", "PEDI", "PHON", "PLAC", "POST", "PROB", "PROP", "PUBL", "QUAY", "REFN", "RELA",
    "RELI", "REPO", "RESI", "RESN", "RETI", "RFN",  "RIN",  "ROLE", "ROMN", "SEX",  "SLGC", "SLGS",
    "SOUR", "SPFX", "SSN",  "STAE", "STAT", "SUBM", "SUBN", "SURN", "TEMP", "TEXT", "TIME", "TITL",
    "TRLR", "TYPE", "VERS", "WIFE", "WILL", "WWW",
};

// Text values that may be long or span lines: notes, the texts and titles
// of sources, the publication facts, copyright texts, a physical
// description, and a source citation without a source record.
constexpr std::string_view kContinuedTags[] = {
    "AUTH", "COPR", "DSCR", "NOTE", "PUBL", "SOUR", "TEXT", "TITL",
};

constexpr std::string_view kEventTags[] = {
    "ADOP", "ANUL", "BAPL", "BAPM", "BARM", "BASM", "BIRT", "BLES", "BURI", "CENS", "CHR",  "CHRA",
    "CONF", "CONL", "CREM", "DEAT", "DIV",  "DIVF", "EMIG", "ENDL", "ENGA", "EVEN", "FCOM", "GRAD",
    "IMMI", "MARB", "MARC", "MARL", "MARR", "MARS", "NATU", "ORDN", "PROB", "RESI", "RETI", "SLGC",
    "SLGS", "WILL",
};

bool in_sorted(std::string_view tag) {
  return std::binary_search(std::begin(kStandardTags), std::end(kStandardTags), tag);
}

}  // namespace

bool is_standard_gedcom_tag(std::string_view tag) { return in_sorted(tag); }

bool is_gedcom_event_tag(std::string_view tag) {
  return std::binary_search(std::begin(kEventTags), std::end(kEventTags), tag);
}

bool gedcom_tag_takes_conc(std::string_view tag) {
  if (is_extension_gedcom_tag(tag)) return true;
  return std::find(std::begin(kContinuedTags), std::end(kContinuedTags), tag) != std::end(kContinuedTags);
}

bool gedcom_tag_takes_cont(std::string_view tag) {
  // An address goes on over lines, but is never one long line.
  return tag == "ADDR" || gedcom_tag_takes_conc(tag);
}

std::string written_gedcom_tag(std::string_view tag) {
  std::string out;
  for (char c : tag) {
    const unsigned char u = static_cast<unsigned char>(c);
    out.push_back(u < 128 && (std::isalnum(u) || c == '_') ? c : '_');
  }
  if (out.empty()) return "_";
  if (is_extension_gedcom_tag(out) || is_standard_gedcom_tag(out)) return out;
  return "_" + out;
}
