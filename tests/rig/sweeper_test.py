"""The rig leaves nothing behind, even when it has no chance to tidy up."""

import os
import signal
import subprocess
import sys
import unittest
from pathlib import Path

from rig.desktop import wait_until
from rig.sweeper import processes_of

OWNER = """
from rig.desktop import Desktop
with Desktop() as desktop:
    desktop.start("notepad")
    print(desktop.prefix, flush=True)
    input()
"""


class Sweeper(unittest.TestCase):
    def test_a_desktop_goes_when_its_owner_is_killed_with_all_its_children(self):
        pipes = {"stdin": subprocess.PIPE, "stdout": subprocess.PIPE, "text": True}
        command = [sys.executable, "-B", "-c", OWNER]
        with subprocess.Popen(command, start_new_session=True, **pipes) as owner:
            prefix = Path(owner.stdout.readline().strip())
            self.assertGreater(len(processes_of(prefix)), 4, "Wine's services are not seen")
            os.killpg(owner.pid, signal.SIGKILL)
        wait_until(lambda: not prefix.parent.exists(), "the desktop's folder to go")
        self.assertEqual(processes_of(prefix), [])


if __name__ == "__main__":
    unittest.main()
