"""What the five glyph databases of a program folder say about the
private-use code points they use.

Reads, as SQLite files opened read-only: every text value of every table of
glyphkeep.mdb, gkpseal.mdb, gkpbronz.mdb, gkpjiagu.mdb and gkpchu.mdb (the
private-use code points, U+E000 to U+F8FF, that occur anywhere), and from the
main database's 檢字表:
- the row whose 字形 is a private-use code, and its Unicode field: the
  hexadecimal code point of the character the component stands for (empty
  for a part that no character writes);
- the rows whose formula (連接符號 1 to 9, 部件序) holds the code: the
  characters it is a part of, with the character each such row writes (its
  字形, or its Unicode field when 字形 is itself private-use).
"""

import sqlite3
from dataclasses import dataclass, field
from pathlib import Path

DATABASES = ("glyphkeep.mdb", "gkpseal.mdb", "gkpbronz.mdb", "gkpjiagu.mdb", "gkpchu.mdb")
MAIN_DATABASE = DATABASES[0]


def is_private_use(code):
    return 0xE000 <= code <= 0xF8FF


@dataclass
class Host:
    """A character whose formula holds a component."""
    character: int  # code point of the character the row writes
    kind: int       # 連接符號
    sequence: str   # 部件序
    standard: bool  # a standard Big5 character


@dataclass
class PrivateUse:
    code: int
    character: int = 0  # the character the component stands for; 0 for none
    hosts: list = field(default_factory=list)


def _open(path):
    return sqlite3.connect(f"file:{path}?mode=ro", uri=True)


def used_codes(program_folder):
    """Every private-use code point found in a text value of the databases."""
    codes = set()
    for name in DATABASES:
        path = Path(program_folder) / name
        if not path.exists():
            continue
        with _open(path) as db:
            tables = [row[0] for row in db.execute("SELECT name FROM sqlite_master WHERE type = 'table'")]
            for table in tables:
                columns = [row[1] for row in db.execute(f'PRAGMA table_info("{table}")')]
                for column in columns:
                    query = f'SELECT DISTINCT "{column}" FROM "{table}" WHERE typeof("{column}") = \'text\''
                    for (value,) in db.execute(query):
                        codes.update(ord(c) for c in value if is_private_use(ord(c)))
    return codes


def _character_of(glyph, unicode_field):
    if glyph and len(glyph) == 1 and not is_private_use(ord(glyph)):
        return ord(glyph)
    try:
        return int(unicode_field, 16) if unicode_field else 0
    except ValueError:
        return 0


def describe(program_folder, codes):
    """A PrivateUse record for each code, filled from the main database."""
    records = {code: PrivateUse(code) for code in codes}
    path = Path(program_folder) / MAIN_DATABASE
    if not path.exists():
        return records
    with _open(path) as db:
        for glyph, unicode_field in db.execute("SELECT 字形, Unicode FROM 檢字表 WHERE length(字形) = 1"):
            record = records.get(ord(glyph))
            if record is not None and not record.character:
                character = _character_of(None, unicode_field)
                record.character = 0 if is_private_use(character) else character
        rows = db.execute("SELECT 字形, Unicode, 連接符號, 部件序, BIG5 FROM 檢字表 "
                          "WHERE 連接符號 BETWEEN 1 AND 9 AND 部件序 IS NOT NULL")
        for glyph, unicode_field, kind, sequence, big5 in rows:
            character = _character_of(glyph, unicode_field)
            if not character:
                continue
            for code in {ord(c) for c in sequence if ord(c) in records}:
                if code != character:
                    records[code].hosts.append(Host(character, kind, sequence, big5 is not None))
    return records
