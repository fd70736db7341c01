// Deleting a person from a tree's files (first cut).
#include "addrbook/person_deletion.h"

int delete_person(const char* number) { return -1; }
