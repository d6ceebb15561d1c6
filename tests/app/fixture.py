"""What the end-to-end tests share: one desktop a class, and a new disk, cable and server a test."""

import tempfile
import unittest
from pathlib import Path

from rig.cable import Cable
from rig.desktop import Desktop, wait_until
from rig.device import Device
from rig.server import Server, mount, probe


class DesktopTest(unittest.TestCase):
    """`disk` is the root of drive D:, and `device` is on COM1. No server runs yet."""

    maxDiff = None

    @classmethod
    def setUpClass(cls):
        cls.desktop = cls.enterClassContext(Desktop())

    def setUp(self):
        self.disk = Path(self.enterContext(tempfile.TemporaryDirectory(dir=self.desktop.home)))
        mount(self.desktop, "D:", self.disk)
        self.cable = self.enterContext(Cable(self.desktop))
        self.device = Device(self.cable)
        self.probe("release")

    def start_server(self):
        self.server = self.enterContext(Server(self.desktop, self.disk, self.cable))

    def start_second_server(self, folder="Other", port="COM2"):
        """Another server on the same disk, in a folder of its own; answers its device."""
        self.put(f"{folder}/VE32.INI", f"[Impostazioni]\r\nPorta={port}\r\n".encode())
        cable = self.enterContext(Cable(self.desktop, port))
        self.enterContext(Server(self.desktop, self.disk / folder, cable))
        return Device(cable)

    def probe(self, *words):
        return probe(self.desktop, *words)

    def put(self, name, contents):
        """Writes a file behind the server's back."""
        path = self.disk / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_bytes(contents)
        return path

    def contents(self, temporary=True):
        """Every file on the disk but the settings, by name; a folder holds None."""
        return {
            str(path.relative_to(self.disk)): path.read_bytes() if path.is_file() else None
            for path in self.disk.rglob("*")
            if path.name != "VE32.INI" and (temporary or not path.name.startswith("\x7f"))
        }

    def wait_for_log_line(self, beginning):
        def line():
            return next((line for line in self.server.log() if line.startswith(beginning)), None)

        return wait_until(line, f'"{beginning}" in the log')


class ServerTest(DesktopTest):
    """A `server` runs in the root of the disk."""

    def setUp(self):
        super().setUp()
        self.start_server()
