// GEDCOM file names typed into the dialogs (see gedcom_file_name.h).
#include "gedcom/gedcom_file_name.h"

#include <cstring>

#include "shared/console/code_page_437.h"
#include "shared/data/dos_file.h"

std::string gedcom_host_name(const char* typed) {
  std::string text = typed != nullptr ? typed : "";
  while (!text.empty() && text.back() == ' ') text.pop_back();
  // A name of blanks only is empty after the trim and yields "" before any expansion.
  if (text.empty()) return "";
  // "~" is expanded only when it stands alone or comes before "/" or "\", so "~ann.ged" stays a
  // bare file name; substr(1) keeps the separator, so home plus "/Downloads/x.ged" comes out
  // right.
  if (text == "~" || text.rfind("~/", 0) == 0 || text.rfind("~\\", 0) == 0) {
    text = dos_home_folder() + text.substr(1);
  }
  return utf8_from_cp437(text);
}

std::string gedcom_shown_name(const std::string& host) {
  std::string shown;
  const auto* bytes = reinterpret_cast<const unsigned char*>(host.data());
  for (size_t i = 0; i < host.size();) {
    const int length = utf8_sequence_length(bytes[i]);
    // -1 marks a bad lead byte, or a sequence that the end of the string cuts short.
    const long code = length > 0 && i + static_cast<size_t>(length) <= host.size() ? decode_utf8(bytes + i, length) : -1;
    const int byte = code >= 0 ? cp437_from_unicode(static_cast<char32_t>(code)) : -1;
    // A failed mapping, or a mapping to byte 0, shows as "?", one for each sequence.
    shown.push_back(byte > 0 ? static_cast<char>(byte) : '?');
    // A broken byte advances by one, so the scan always moves on and each bad byte becomes its own
    // "?".
    i += length > 0 ? static_cast<size_t>(length) : 1;
  }
  return shown;
}

bool gedcom_name_has_folder(const std::string& name) {
  return name.find_first_of("/\\:") != std::string::npos;
}

bool gedcom_file_exists(const std::string& host) {
  if (host.empty()) return false;
  return gedcom_name_has_folder(host) ? dos_exists_as_spelled(host.c_str()) : dos_exists(host.c_str());
}

std::string suggested_gedcom_name(const char* base) {
  const std::string stem = base != nullptr ? base : "";
  std::string name = stem + ".GED";
  // Any spelling of the name counts: the export never writes over a file
  // that differs from the name only in case.
  for (int n = 1; dos_exists(name.c_str()) && n < 100000; ++n) {
    name = stem + "-" + std::to_string(n) + ".GED";
  }
  return name;
}
