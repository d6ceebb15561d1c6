"""The scripted device: the other end of the line protocol."""

import struct
from typing import NamedTuple

ACCEPTED = 0
REFUSED = 15
BAD_FOLDER_LENGTH = 26

FORM_FEED = "\f"
END_OF_JOB = "\x03"

RECORD_SIZE = 32
_FIELDS = struct.Struct("<BHHH")


class File(NamedTuple):
    data: bytes = b""
    type: int = 0
    param1: int = 0
    param2: int = 0

    def fields(self):
        """The header, as it travels on the line."""
        return _FIELDS.pack(self.type, self.param1, len(self.data), self.param2)

    def stored(self):
        """The bytes of the file on the PC."""
        return b"QJFILE" + self.fields() + self.data


FOLDER = File(b"\0", type=1)  # what a name that ends with "/" is saved and loaded as


class Catalogue(NamedTuple):
    records: list  # of 32 characters each, the last one included

    @property
    def folder(self):
        return self.records[3].rstrip()

    @property
    def entries(self):
        """Sorted, since the order is the file system's, and without "." and ".."."""
        texts = (record.rstrip() for record in self.records[5:-4])
        return sorted(text for text in texts if text.split() not in ([".", "DIR"], ["..", "DIR"]))


class Device:
    """Talks through anything that has `write(data)` and `read(count)`, such as a Cable."""

    def __init__(self, line):
        self.line = line

    def send(self, letter, text, fields=b""):
        """Sends a command. Texts are Latin-1, so that any byte can be written."""
        self.line.write(letter.encode() + fields + text.encode("latin-1") + b"\r")

    def answer(self):
        return self.line.read(1)[0]

    def command(self, letter, text, fields=b""):
        self.send(letter, text, fields)
        return self.answer()

    def announce(self, name, file):
        """The first half of a save: what is accepted must be followed by the data."""
        return self.command("S", name, file.fields())

    def save(self, name, file):
        """Nothing answers the data: the file is on the disk once the next command is answered."""
        if (answer := self.announce(name, file)) == ACCEPTED:
            self.line.write(file.data)
        return answer

    def load(self, name):
        """The file, or the error byte."""
        if (answer := self.command("L", name)) != ACCEPTED:
            return answer
        type, param1, length, param2 = _FIELDS.unpack(self.line.read(_FIELDS.size))
        return File(self.line.read(length), type, param1, param2)

    def erase(self, pattern):
        return self.command("E", pattern)

    def catalogue(self, pattern="*"):
        assert self.command("C", pattern) == ACCEPTED
        records = [self.line.read(RECORD_SIZE)]
        while records[-1][0] != 0:
            self.line.write(b"\0")
            records.append(self.line.read(RECORD_SIZE))
        return Catalogue([record.decode("latin-1") for record in records])

    def print(self, *lines):
        """Each line is acknowledged before it is acted on."""
        for line in lines:
            assert self.command("P", line) == ACCEPTED

    def settle(self):
        """Returns when the server has finished all that came before, and has no more to say."""
        assert self.load("") == REFUSED, "the server is out of step"
