"""One station makes a tag anew, with another key or condition each time, while another counts,
seeks and asks for the key; the second checks its answers against a fresh open's (station.cpp).

Usage: rebuilds_test.py STATION_EXE
"""

import sys
import unittest

from rig.desktop import Desktop

STATION = sys.argv.pop(1)


class Rebuilds(unittest.TestCase):
    def test_every_answer_after_a_rebuild_is_that_of_a_fresh_open(self):
        with Desktop() as desktop:
            assert desktop.run(STATION, "codes") == 0
            with open(desktop.work / "race.txt", "w+") as output:
                code = desktop.run(STATION, "race", stdout=output, seconds=240)
                output.seek(0)
                report = output.read()
            self.assertEqual(code, 0, report)
            self.assertRegex(report, r"^0 of \d+ checks wrong\n$")


unittest.main()
