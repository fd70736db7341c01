// CONVERT NAMES: changes the letter case of every name in the name list file
// by one of four rules.
#pragma once

// The menu job: asks for the rule (and for rule 4 the surname), then
// rewrites the name list file through NAME.TMP.
void convert_names();
