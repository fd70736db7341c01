// IMPORT BIOGRAPHIES: adds a plain text file to the biography file as a new
// block of one person. Loops, one person at a time, until the form is left.
#pragma once

void import_biographies();
