#!/usr/bin/env python3
"""Writes a generated family tree (BENCHTRE.NAM, .GEN, .ADR, .BIO, .REF, .DAT
and KINFO.DAT) for the GEDCOM benchmarks.

usage: make_gedcom_tree.py PERSONS DIRECTORY [SEED]

Persons come in married couples (odd number the husband, even the wife);
every person after the first few is the child of an earlier couple. Most
have a genealogy record with birth, death, places and items; some have no
sex (the export infers it), some no genealogy record at all (the export
takes their marriages from their spouses' records); a part has addresses,
biographies and references with kept GEDCOM lines. A few names carry
letters of the PC character set (0x82 is "é"), the first person is René.
The same seed gives the same tree; lines end with CR LF.
"""
import os
import random
import sys

GIVEN_M = "John William James George Charles Frank Joseph Henry Robert Thomas Edward Harry Walter Arthur Fred Albert Samuel David Louis Paul".split()
GIVEN_F = "Mary Anna Emma Elizabeth Margaret Minnie Ida Bertha Clara Alice Annie Florence Bessie Grace Ethel Sarah Ella Lillie Laura Martha".split()
SURNAMES = ("SMITH JOHNSON WILLIAMS BROWN JONES MILLER DAVIS WILSON ANDERSON TAYLOR THOMAS MOORE "
            "MARTIN JACKSON WHITE HARRIS CLARK LEWIS WALKER HALL YOUNG ALLEN KING WRIGHT SCOTT "
            "GREEN BAKER ADAMS NELSON HILL CAMPBELL MITCHELL ROBERTS CARTER PHILLIPS EVANS TURNER "
            "PARKER COLLINS EDWARDS STEWART MORRIS MURPHY COOK ROGERS MORGAN COOPER REED BAILEY").split()
PC_NAMES = [b"Ren\x82", b"Zo\x89", b"J\x81rgen", b"Fran\x87ois", b"\x90mile"]
PLACES = ("Springfield, IL|Boston, MA|Greenfield, OH|Fairview, IN|Millbrook, PA|Dayton, OH|"
          "Columbus, OH|Lancaster Co., PA|Bremen, Germany|Toledo, OH|Z\x81rich").split("|")
MONTHS = "JAN FEB MAR APR MAY JUN JUL AUG SEP OCT NOV DEC".split()
WORDS = ("farm land church school store mill river town county war army navy family house "
         "cabin wagon letters bible records census deed will grave stone").split()


def date(rng, year):
    kind = rng.random()
    if kind < 0.1:
        return "c%d" % year
    if kind < 0.2:
        return "%s %d %d" % (rng.choice(MONTHS), rng.randint(1, 28), year)
    return "%d %s %d" % (rng.randint(1, 28), rng.choice(MONTHS), year)


def sentence(rng, length):
    words = []
    while len(" ".join(words)) < length:
        words.append(rng.choice(WORDS))
    return (" ".join(words)).capitalize() + "."


def main():
    persons = int(sys.argv[1])
    out = sys.argv[2]
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 15)
    os.makedirs(out, exist_ok=True)
    enc = lambda s: s.encode("latin-1") if isinstance(s, str) else s
    nam, gen, adr, bio, ref = [], [], [], [], []
    couples = persons // 2
    for n in range(1, persons + 1):
        male = n % 2 == 1
        couple = (n + 1) // 2
        spouse = n + 1 if male else n - 1
        if spouse > persons:
            spouse = 0
        year = 1700 + couple * 250 // couples
        father = mother = ""
        if couple > 20:
            parents = rng.randint(max(1, couple - 400), couple - 10)
            father, mother = str(2 * parents - 1), str(2 * parents)
        given = rng.choice(GIVEN_M if male else GIVEN_F)
        if n == 1 or rng.random() < 0.01:
            given = rng.choice(PC_NAMES) if n != 1 else PC_NAMES[0]
        surname = rng.choice(SURNAMES)
        name = enc(given) + b" " + enc(rng.choice(GIVEN_M if male else GIVEN_F)) + b" " + enc(surname)
        if rng.random() < 0.03:
            name += b", Jr."
        name = name[:30]
        birth = date(rng, year)
        nam.append(b"%s|%d|%s|%s\r\n" % (name, n, enc(birth), b"x" if rng.random() < 0.1 else b""))
        if rng.random() < 0.05:
            continue  # no genealogy record: marriages from the spouse's record
        sex = "" if rng.random() < 0.1 else ("M" if male else "F")
        marriage = ([str(spouse), rng.choice(PLACES) if rng.random() < 0.4 else "",
                     date(rng, year + 22) if rng.random() < 0.6 else ""] if spouse else ["", "", ""])
        items = [rng.choice(["PNEUMONIA", "", "", ""]), rng.choice(["FARMER", "TEACHER", "", ""]),
                 "", "", ""]
        died = rng.random() < 0.4
        fields = [str(n), birth, rng.choice(PLACES) if rng.random() < 0.5 else "",
                  date(rng, year + 60) if died else "",
                  rng.choice(PLACES) if died and rng.random() < 0.5 else "",
                  father, mother] + marriage + [""] * 9 + items
        gen.append(enc("|".join(fields) + "|" + sex + "\r\n"))
        if rng.random() < 0.08:
            adr.append(b"%d|%s|%d Oak Street|%s|%05d|555-%04d||%s\r\n" % (
                n, name, rng.randint(1, 999), enc(rng.choice(PLACES)), rng.randint(10000, 99999),
                rng.randint(0, 9999), enc(sentence(rng, 20))))
        if rng.random() < 0.1:
            lines = [sentence(rng, 60) for _ in range(2)]
            bio.append(enc("\r\n|%d\r\n%s\r\n|\r\n" % (n, "\r\n".join(lines))))
        if rng.random() < 0.08:
            ref.append(enc("\r\n|%d\r\n%s\r\n_1 OCCU %s\r\n_2 DATE %d\r\n|\r\n" % (
                n, sentence(rng, 40), rng.choice(["Farmer", "Miller", "Clerk"]), year + 30)))
    for ext, lines in (("NAM", nam), ("GEN", gen), ("ADR", adr), ("BIO", bio), ("REF", ref)):
        with open(os.path.join(out, "BENCHTRE." + ext), "wb") as f:
            f.write(b"".join(lines))
    with open(os.path.join(out, "BENCHTRE.DAT"), "wb") as f:
        f.write(b"CAUSE OF DEATH\r\nOCCUPATION\r\nCHURCH AFFILIATION\r\n\r\n\r\n\r\nY\r\n")
    with open(os.path.join(out, "KINFO.DAT"), "wb") as f:
        f.write(b"BENCHTRE\r\n0\r\nCAUSE OF DEATH\r\nOCCUPATION\r\nCHURCH AFFILIATION\r\n\r\n\r\nN\r\nY\r\nN\r\nNUL\r\n")


if __name__ == "__main__":
    main()
