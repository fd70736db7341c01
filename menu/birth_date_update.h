// UPDATE BIRTH DATES (follow-up code 111): the birth date is held twice, in
// the name list file and in the genealogy file; this job makes the name list
// agree with the genealogy file.
#pragma once

// Runs the job on the current tree: counts the dates to take over, asks
// "UPDATE n BIRTH DATES IN THE NAME LIST?" and rewrites the name list.
void update_birth_dates();
