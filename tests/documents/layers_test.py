"""The folders of src include each other only as the table in ARCHITECTURE.md allows."""

import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ROW = re.compile(r"^\| `(\w+)` \|.*\|([a-z0-9, ]*)\|$", re.MULTILINE)
INCLUDES = {
    folder: re.findall(r"\w+", others)
    for folder, others in ROW.findall((ROOT / "ARCHITECTURE.md").read_text())
}


def within_reach(folder):
    return {folder}.union(*map(within_reach, INCLUDES[folder]))


class Layers(unittest.TestCase):
    def test_no_file_reaches_further_than_its_folder_may(self):
        for source in (ROOT / "src").glob("*/*"):
            included = set(re.findall(r'#include "(\w+)/', source.read_text()))
            with self.subTest(source.relative_to(ROOT)):
                self.assertLessEqual(included, within_reach(source.parent.name))


unittest.main()
