"""Clears a Desktop away once its owner has gone, however that came about: sweeper.py HOME PREFIX

Wine's services are nobody's children, and wait for ever when their server is killed. So this runs
outside the owner's process tree, where neither Ctrl+C nor a test's time-out reaches it, and starts
work when the owner's end of its standard input closes.
"""

import contextlib
import os
import shutil
import signal
import sys
import time
from pathlib import Path


def processes_of(prefix):
    """The ids of the processes that a Desktop with that prefix has started, and of all theirs."""
    mark = b"WINEPREFIX=" + os.fsencode(prefix)
    found = []
    for process in Path("/proc").glob("[0-9]*"):
        with contextlib.suppress(OSError):
            if mark in (process / "environ").read_bytes().split(b"\0"):
                found.append(int(process.name))
    return found


def main(home, prefix):
    sys.stdin.read()
    patience = time.monotonic() + 2
    while processes := processes_of(prefix):
        for process in processes:
            with contextlib.suppress(ProcessLookupError):
                os.kill(process, signal.SIGTERM if time.monotonic() < patience else signal.SIGKILL)
        time.sleep(0.05)
    shutil.rmtree(home, ignore_errors=True)


if __name__ == "__main__":
    main(*sys.argv[1:])
