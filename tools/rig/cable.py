"""A serial cable: a pseudo-terminal with a COM port of a Desktop at one end and us at the other."""

import contextlib
import os
import select
import tty

LINE_SPEED = 115200 // 11  # bytes a second, with one start bit and two stop bits


def plug(desktop, port, device):
    """Makes a serial device of this machine the desktop's `port`, such as "COM1"."""
    link = desktop.prefix / "dosdevices" / port.lower()
    link.unlink(missing_ok=True)
    link.symlink_to(device)


class Cable(contextlib.AbstractContextManager):
    """A pseudo-terminal has no baud rate: bytes pass as fast as the two ends handle them."""

    def __init__(self, desktop, port="COM1"):
        # The port's end stays open here too, so that the line outlives the programs that use it.
        self._ours, self._theirs = os.openpty()
        tty.setraw(self._theirs)
        os.set_blocking(self._ours, False)
        plug(desktop, port, os.ttyname(self._theirs))

    def __exit__(self, *_):
        self.pull()

    def fileno(self):
        return self._ours

    def pull(self):
        """Makes the port fail, as when its adapter is pulled out."""
        if self._ours is not None:
            os.close(self._ours)
            os.close(self._theirs)
            self._ours = None

    def write(self, data, seconds=30):
        data = memoryview(data)
        while data:
            if not select.select([], [self], [], seconds)[1]:
                raise TimeoutError(f"the port did not take the last {len(data)} bytes")
            with contextlib.suppress(BlockingIOError):
                data = data[os.write(self._ours, data) :]

    def read_some(self, limit=65536, seconds=0):
        """What has arrived, or arrives first within `seconds`; empty when nothing does."""
        return os.read(self._ours, limit) if select.select([self], [], [], seconds)[0] else b""

    def read(self, count, seconds=30):
        """Exactly `count` bytes."""
        data = bytearray()
        while len(data) < count:
            if not (piece := self.read_some(count - len(data), seconds)):
                raise TimeoutError(f"got {len(data)} of {count} bytes: {bytes(data[-40:])}")
            data += piece
        return bytes(data)
