"""Four processes append to and change one indexed table, and readers that are not ours check it.

Usage: stations_test.py STATION_EXE
"""

import collections
import shutil
import subprocess
import sys
import unittest

import dbfread
from rig.desktop import Desktop, wait_until

STATION = sys.argv.pop(1)
STATIONS = 4  # these two as in station.cpp
ROUNDS = 250
JULIAN_DAY_BEFORE_YEAR_ONE = 1721425

# Tag: the suffix of its bag, the type of its keys, and a record's key (None when it has none).
ORDERS = {
    "NAME": ("", "char", lambda record: record["NAME"]),
    "AMOUNT": ("", "num", lambda record: record["AMOUNT"]),
    "BORN": ("", "num", lambda record: record["BORN"].toordinal() + JULIAN_DAY_BEFORE_YEAR_ONE),
    "ACTIVE": ("", "char", lambda record: "FT"[record["ACTIVE"]]),
    "CHOSEN": ("2", "char", lambda record: record["NAME"] if record["ACTIVE"] else None),
}


class Stations(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        desktop = cls.enterClassContext(Desktop())
        cls.folder = desktop.work
        assert desktop.run(STATION, "prepare") == 0
        workers = [desktop.start(STATION, "work", str(n)) for n in range(1, STATIONS + 1)]

        def have_succeeded():
            codes = [worker.poll() for worker in workers]
            assert not any(codes), "a station failed"
            return None not in codes

        wait_until(have_succeeded, "the stations", seconds=250)

        with open(cls.folder / "orders.txt", "w+") as output:
            assert desktop.run(STATION, "finish", stdout=output) == 0
            output.seek(0)
            cls.own_orders = {tag: [*map(int, rest)] for tag, *rest in map(str.split, output)}

        # dbfread tells a memo file's format by its extension.
        shutil.move(cls.folder / "STOCK.DBT", cls.folder / "STOCK.FPT")
        cls.records = list(dbfread.DBF(cls.folder / "STOCK.DBF", encoding="cp1252"))

    def entries(self, tag):
        keys = map(ORDERS[tag][2], self.records)
        return sorted((key, number) for number, key in enumerate(keys, 1) if key is not None)

    def dump(self, bag, tag, *options):
        suffix, kind, _ = ORDERS[tag]
        copy = shutil.copy(self.folder / f"{bag}{suffix}.CDX", self.folder / "dumped.cdx")
        command = ["index_dump", f"--type={kind}", *options, copy, tag]
        lines = subprocess.check_output(command, text=True)
        convert = float if kind == "num" else str
        return [(convert(key), int(number)) for key, number in map(str.split, lines.splitlines())]

    def test_no_append_and_no_change_is_lost(self):
        makers = collections.Counter(record["MAKER"] for record in self.records)
        self.assertEqual(makers, {station: ROUNDS for station in range(1, STATIONS + 1)})
        self.assertEqual(sum(record["CHANGES"] for record in self.records), 2 * STATIONS * ROUNDS)

    def test_every_memo_tells_the_history_of_its_record(self):
        for record in self.records:
            history = record["NOTES"].splitlines()
            self.assertEqual(len(history), record["CHANGES"])
            cents = round(record["AMOUNT"] * 100)
            flag = "FT"[record["ACTIVE"]]
            last = f"{record['NAME']} {cents} {record['BORN']:%Y%m%d} {flag}"
            self.assertEqual(history[-1], last)

    def test_the_engine_finds_every_order_complete(self):
        expected = {tag: [number for _, number in self.entries(tag)] for tag in ORDERS}
        self.assertEqual(self.own_orders, expected)

    def test_index_dump_reads_changed_and_fresh_orders(self):
        for bag in ("KEPT", "FRESH"):
            for tag in ORDERS:
                with self.subTest(bag=bag, tag=tag):
                    self.assertEqual(self.dump(bag, tag), self.entries(tag))

    def test_index_dump_finds_its_way_down_the_branches(self):
        entries = [entry for entry in self.entries("NAME") if entry[0] >= "DC"]
        for bag in ("KEPT", "FRESH"):
            self.assertEqual(self.dump(bag, "NAME", "--start=DC"), entries)


unittest.main()
