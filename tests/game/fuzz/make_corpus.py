#!/usr/bin/env python3
"""Writes the seed inputs of the fuzz target into corpus/, in the input format described at
the top of fuzz_entry_and_damage.cpp. Run it again after changing that format."""
import pathlib
import struct

UP, RIGHT, DOWN, LEFT, END = 0, 1, 2, 3, 4  # operation bytes of the five codes


def small(value):
    return bytes([0, value & 0xFF])


def quarter(value):
    return bytes([1]) + struct.pack(">h", int(value * 4))


def raw(value):
    return bytes([2]) + struct.pack(">f", value)


def scene(player, ennemies, book=None):
    """player: (health, shield, mana); ennemies: [(health, shield)]; book: encoded spells."""
    data = bytes([1 if book is not None else 0])
    data += b"".join(player)
    data += bytes([len(ennemies) - 1])
    for health, shield in ennemies:
        data += health + shield
    if book is not None:
        data += bytes([len(book)]) + b"".join(book)
    return data


def spell(damage, mana_cost, codes, zone=False, health_cost=0):
    data = bytes([1]) + struct.pack(">I", damage)
    data += bytes([1]) + struct.pack(">i", mana_cost)
    data += bytes([health_cost & 0xFF, 1 if zone else 0]) + small(1)
    data += bytes([len(codes)] + codes)
    return data


def codes(*operations):
    return bytes(operations)


def hit(target, damage):
    return bytes([7, 0, target, 1]) + struct.pack(">I", damage)


def ennemy_cast(caster, spell_index, hits):
    return bytes([7, 1, caster, spell_index, 1 if hits else 0])


def wild(code):
    return bytes([6]) + struct.pack(">i", code)


MAGE = (small(50), small(20), small(50))
FIRST_ENNEMY = [(small(40), small(50))]

corpus = {
    # Every built-in spell typed in full, the two short ones closed by Enter.
    "every_spell": scene(MAGE, FIRST_ENNEMY)
    + codes(UP, RIGHT, UP, UP, DOWN, RIGHT, UP, UP, UP, END, DOWN, UP, LEFT, END)
    + codes(DOWN, UP, LEFT, UP, UP, UP, UP, UP),
    # Wrong codes, Enter on incomplete entries and on an empty one.
    "wrong_and_incomplete": scene(MAGE, FIRST_ENNEMY)
    + codes(RIGHT, LEFT, UP, LEFT, END, UP, END, DOWN, UP, END, UP, DOWN, END),
    # Mana exactly the cost of "Fire Ball", then too little for a second one.
    "mana_at_the_cost": scene((small(50), small(20), small(5)), FIRST_ENNEMY)
    + codes(UP, RIGHT, UP, UP, RIGHT, UP),
    # Four enemies: zone spells hit them all, keypad 1 picks the first.
    "four_ennemies": scene(MAGE, [(small(10), small(0)), (small(3), small(5)), (small(40), small(50)),
                                  (small(0), small(0))])
    + codes(UP, DOWN, RIGHT, DOWN, UP, LEFT, UP),
    # The rows of the damage rule: shield above, at and below the hit, no shield, lethal hits.
    "damage_rule": scene(MAGE, [(small(50), small(20)), (small(50), small(10)), (small(50), small(5)),
                                (small(3), small(5))])
    + hit(0, 10) + hit(1, 10) + hit(2, 15) + hit(3, 20) + hit(0, 10) + hit(0, 100),
    # Enemy casts at the player: hits down to exactly 0 health, and misses.
    "ennemy_casts": scene((small(8), small(2), small(50)), FIRST_ENNEMY)
    + ennemy_cast(0, 4, True) + ennemy_cast(0, 0, False) + ennemy_cast(0, 4, True),
    # Fractional and negative statistics.
    "fractions": scene((quarter(0.25), quarter(-3.5), quarter(4.75)),
                       [(quarter(0.5), quarter(0.75)), (quarter(-1.25), quarter(-0.25))])
    + hit(0, 1) + hit(1, 1) + codes(UP, UP, UP, UP, UP, UP, UP, END),
    # Huge and tiny floats, and the values no game reaches: NaN and the infinities.
    "extreme_floats": scene((raw(3.0e38), raw(1.0e-45), raw(-0.0)),
                            [(raw(float("inf")), raw(float("nan"))), (raw(float("-inf")), raw(1.0e38))])
    + hit(0, 2147483647) + hit(1, 1) + codes(DOWN, UP, LEFT, UP, UP, RIGHT, UP),
    # Codes no key makes: END_SPELL's value and others, as ints.
    "wild_codes": scene(MAGE, FIRST_ENNEMY)
    + wild(9) + wild(-1) + wild(4) + wild(-2147483648) + codes(UP) + wild(7) + codes(UP, UP, UP, UP),
    # A book of the input's own: a spell with no combination, free and negative costs.
    "own_book": scene(MAGE, FIRST_ENNEMY,
                      [spell(5, 0, []), spell(0, -20, [UP], zone=True), spell(2147483647, 60, [UP, UP]),
                       spell(7, 3, [DOWN, DOWN, DOWN, DOWN, DOWN, DOWN], health_cost=-5)])
    + codes(END, UP, END, UP, UP, DOWN, DOWN, DOWN, DOWN, DOWN, DOWN) + ennemy_cast(0, 2, True),
    # An empty book: Enter casts nothing found, every code is wrong.
    "empty_book": scene(MAGE, FIRST_ENNEMY, []) + codes(END, UP, END, RIGHT) + ennemy_cast(0, 0, True),
}

folder = pathlib.Path(__file__).resolve().parent / "corpus"
folder.mkdir(exist_ok=True)
for name, data in corpus.items():
    (folder / name).write_bytes(data)
