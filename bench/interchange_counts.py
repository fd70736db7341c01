#!/usr/bin/env python3
"""Counts for the GEDCOM interchange benchmark (bench/gramps_interchange.sh).

usage: interchange_counts.py tree BASE        (in the tree's directory)
       interchange_counts.py gramps FILE.gramps

Prints one line: persons=N families=M links=L births=B
- tree: persons of the name list (each number once); families as our
  export writes them (couples of marriage slots, and the parents, or the
  parent alone, of each child); links: the known parents of every person
  (father and mother each count, when they are persons of the tree);
  births: persons with a birth date (genealogy record, else name list).
- gramps: from Gramps' XML export: people, families, one link per parent of
  each child reference, persons with a dated birth event (any date form,
  a date phrase included); and sources=S notes=T, the source and note
  objects Gramps made (the round-trip table of the benchmark compares them).
"""
import gzip
import sys
import xml.etree.ElementTree as ET


def fields(line):
    return line.rstrip("\r\n").split("|")


def tree_counts(base):
    persons = {}
    for line in open(base + ".NAM", encoding="cp437"):
        f = fields(line)
        if len(f) >= 2 and f[1].isdigit() and f[1] not in persons:
            persons[f[1]] = f[2] if len(f) > 2 else ""
    genealogy = {}
    try:
        for line in open(base + ".GEN", encoding="cp437"):
            f = fields(line)
            if f and f[0] not in genealogy:
                genealogy[f[0]] = f
    except FileNotFoundError:
        pass
    links = births = 0
    families = set()
    for number, birth in persons.items():
        record = genealogy.get(number)
        if record is None:
            births += birth != ""
            continue
        births += len(record) > 1 and record[1] != ""
        father = record[5] if len(record) > 5 and record[5] in persons else ""
        mother = record[6] if len(record) > 6 and record[6] in persons else ""
        links += (father != "") + (mother != "")
        if father or mother:
            families.add(("child", father, mother))
        for slot in (7, 10, 13, 16):
            if len(record) > slot and record[slot] in persons and record[slot] != number:
                families.add(("couple",) + tuple(sorted((number, record[slot]))))
    # A couple with children is one family with the children's parents.
    couples = {f for f in families if f[0] == "couple"}
    parents = {tuple(sorted((f[1], f[2]))) for f in families if f[0] == "child" and f[1] and f[2]}
    count = len([f for f in families if f[0] == "child"]) + len([c for c in couples if c[1:] not in parents])
    return len(persons), count, links, births


def gramps_counts(path):
    with open(path, "rb") as f:
        data = f.read()
    if data[:2] == b"\x1f\x8b":
        data = gzip.decompress(data)
    root = ET.fromstring(data)
    ns = root.tag[: root.tag.index("}") + 1] if root.tag.startswith("{") else ""
    dated = set()
    for event in root.iter(ns + "event"):
        kind = event.find(ns + "type")
        if kind is None or kind.text != "Birth":
            continue
        if any(event.find(ns + t) is not None for t in ("dateval", "daterange", "datespan", "datestr")):
            dated.add(event.get("handle"))
    people = births = 0
    for person in root.iter(ns + "person"):
        people += 1
        if any(ref.get("hlink") in dated for ref in person.findall(ns + "eventref")):
            births += 1
    families = links = 0
    for family in root.iter(ns + "family"):
        families += 1
        parents = (family.find(ns + "father") is not None) + (family.find(ns + "mother") is not None)
        links += parents * len(family.findall(ns + "childref"))
    sources = sum(1 for _ in root.iter(ns + "source"))
    notes = sum(1 for _ in root.iter(ns + "note"))
    return people, families, links, births, sources, notes


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("tree", "gramps"):
        sys.exit(__doc__)
    if sys.argv[1] == "tree":
        print("persons=%d families=%d links=%d births=%d" % tree_counts(sys.argv[2]))
    else:
        print("persons=%d families=%d links=%d births=%d sources=%d notes=%d" % gramps_counts(sys.argv[2]))


if __name__ == "__main__":
    main()
