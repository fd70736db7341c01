// The FAMILY RECORDS screen of kinfolio (main menu item 3): a person's
// genealogy record, biography and references, and the person's family.
#pragma once

// Runs the screen until ESC; the current person is as it was afterwards.
void run_family_records();
