"""Runs a Windows program with two ports: COM1 echoes what it is sent, and nobody reads COM2."""

import sys
import threading

from rig.cable import Cable
from rig.desktop import Desktop


def echo(cable, finished):
    while not finished.is_set():
        cable.write(cable.read_some(seconds=0.1))


with Desktop() as desktop, Cable(desktop, "COM1") as echoing, Cable(desktop, "COM2"):
    finished = threading.Event()
    thread = threading.Thread(target=echo, args=(echoing, finished))
    thread.start()
    try:
        sys.exit(desktop.run(*sys.argv[1:], seconds=200))
    finally:
        finished.set()
        thread.join()
