// FIND RELATIONSHIPS: names the blood or marriage relationship between two
// persons of the current tree.
#pragma once

#include <functional>
#include <string>

#include "utilities/relationship_wording.h"

// Asks for pairs of persons and answers each, until the user leaves the
// form (ESC, or a pair with a number missing). Starts on a cleared screen.
void find_relationships();

// Receives the finder's text piece by piece: progress lines, then the answer.
using RelationshipOutput = std::function<void(const std::string& text)>;

// Answers one query: "Very funny!" for the same number twice; else the
// progress lines and the first relationship that holds, from the parent and
// spouse links of the genealogy file (read through the family-links store)
// and the names of the name list; below it the common ancestor of a
// relationship through one, or, where none is found, the nearest
// relationship by marriage.
void describe_relationship(const NamedPerson& first, const NamedPerson& second,
                           const RelationshipOutput& write);
