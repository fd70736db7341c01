// Deleting a person and every link to the person from a tree's files.
#pragma once

// 0 when done, -1 when a temporary file could not be created.
int delete_person(const char* number);
