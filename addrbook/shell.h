// KNFADDR's entry, menu loop and exit codes, and the state the menu shares
// with its items.
#pragma once

#include "shared/data/records.h"

extern char subgroup_selection[FLAG_SIZE];     // "" selects everybody

// Runs KNFADDR with its command line; returns the exit code.
int run_address_book(int argc, char** argv);
