#!/usr/bin/env python3
"""Writes a file of name-list-like sort lines for the sort benchmark.

usage: make_sort_input.py BYTES OUTPUT [SEED]

Half the lines begin with a surname-first key ("SMITH, John Henry|00042|..."),
half with a date key (" 18500312SMITH, John|..."), as the suite's temporary
files do; every line ends with CR LF. The same seed gives the same file.
"""
import random
import sys

SURNAMES = ("SMITH JOHNSON WILLIAMS BROWN JONES MILLER DAVIS GARCIA RODRIGUEZ WILSON MARTINEZ "
            "ANDERSON TAYLOR THOMAS HERNANDEZ MOORE MARTIN JACKSON THOMPSON WHITE LOPEZ LEE "
            "GONZALEZ HARRIS CLARK LEWIS ROBINSON WALKER PEREZ HALL YOUNG ALLEN SANCHEZ WRIGHT "
            "KING SCOTT GREEN BAKER ADAMS NELSON HILL RAMIREZ CAMPBELL MITCHELL ROBERTS CARTER "
            "PHILLIPS EVANS TURNER TORRES PARKER COLLINS EDWARDS STEWART FLORES MORRIS NGUYEN "
            "MURPHY RIVERA COOK ROGERS MORGAN PETERSON COOPER REED BAILEY BELL GOMEZ KELLY HOWARD "
            "WARD COX DIAZ RICHARDSON WOOD WATSON BROOKS BENNETT GRAY JAMES REYES CRUZ HUGHES "
            "PRICE MYERS LONG FOSTER SANDERS ROSS MORALES POWELL SULLIVAN RUSSELL ORTIZ JENKINS "
            "GUTIERREZ PERRY BUTLER BARNES FISHER HENDERSON COLEMAN SIMMONS PATTERSON JORDAN").split()
GIVEN = ("John Henry Mary Anna William James Elizabeth Margaret Thomas George Sarah Charles "
         "Joseph Martha Emma Samuel Catherine David Ruth Peter Alice Edward Frances Louisa "
         "Walter Clara Arthur Harriet Albert Agnes Frederick Rose Ellen Daniel Jane").split()
PLACES = ("Boston, MA|Springfield, IL|Columbus, OH|Richmond, VA|Salem, OR|Dover, DE|"
          "Madison, WI|Albany, NY|Austin, TX|Denver, CO|Hartford, CT|Lincoln, NE").split("|")


def line(rng):
    surname = rng.choice(SURNAMES)
    given = " ".join(rng.choice(GIVEN) for _ in range(rng.randint(1, 3)))
    number = rng.randint(1, 99999)
    year = rng.randint(1700, 1999)
    date = "%04d%02d%02d" % (year, rng.randint(1, 12), rng.randint(1, 28))
    place = rng.choice(PLACES)
    if rng.random() < 0.5:
        return "%s, %s|%05d|%s|%s|\r\n" % (surname, given, number, date, place)
    return " %s%s, %s|%05d|%s|\r\n" % (date, surname, given, number, place)


def main():
    if len(sys.argv) < 3:
        sys.exit(__doc__)
    size = int(sys.argv[1])
    rng = random.Random(int(sys.argv[3]) if len(sys.argv) > 3 else 1850)
    written = 0
    with open(sys.argv[2], "w", newline="", encoding="ascii") as out:
        while written < size:
            batch = "".join(line(rng) for _ in range(2000))
            out.write(batch)
            written += len(batch)


if __name__ == "__main__":
    main()
