// REDUNDANT ENTRIES (follow-up code 112): finds the entries of the current
// tree that no lookup can reach, reports them, and removes them when the
// user agrees.
#pragma once

// Runs the job: the report to the output device, then "REMOVE n REDUNDANT
// ENTRIES?" (preset "N"). Name list records are never removed.
void remove_redundant_entries();
