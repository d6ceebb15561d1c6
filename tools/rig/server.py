"""The real server, running on a Desktop."""

import contextlib
import subprocess
import time

from rig.desktop import BUILD, wait_until

PROGRAM = BUILD / "bin" / "VE32_115200.exe"
PROBE = BUILD / "tools" / "probe.exe"

PROMPT = "Waiting command (ESC to exit)..."


def mount(desktop, drive, folder):
    """Makes a folder of this machine the root of a drive such as "D:"."""
    link = desktop.prefix / "dosdevices" / drive.lower()
    link.unlink(missing_ok=True)
    link.symlink_to(folder)


def probe(desktop, *words):
    """What probe.exe answers (see probe.cpp); None when the window in question is not there."""
    process = desktop.start(PROBE, *map(str, words), stdout=subprocess.PIPE)
    text = process.communicate(timeout=60)[0].decode("latin-1")
    return None if process.returncode else text


class Server(contextlib.AbstractContextManager):
    """Starts the program in `folder`. Leaving the `with` statement kills it, if it still runs."""

    def __init__(self, desktop, folder, cable=None):
        """With a cable, waits for the byte by which the server says that it is ready."""
        self.desktop = desktop
        self.process = desktop.start(PROGRAM, cwd=folder)
        if cable:
            assert cable.read(1) == b"\0", "the first byte on the line is not the greeting"

    def __exit__(self, *_):
        self.kill()

    def kill(self):
        self.process.kill()
        self.process.wait()

    def is_running(self):
        return self.process.poll() is None

    def exit_code(self):
        return self.process.wait(30)

    def window(self, title="^ZE Zuzavez 1"):
        """The X window with that title, once it shows."""
        search = ("search", "--onlyvisible", "--name", title)
        return wait_until(lambda: self.desktop.xdotool(*search).split(), f"the window {title}")[0]

    @contextlib.contextmanager
    def holding(self, key, title="^ZE Zuzavez 1"):
        """Holds a key such as "Escape" down in a window."""
        self.desktop.xdotool("windowactivate", "--sync", self.window(title))
        self.desktop.xdotool("keydown", key)
        try:
            yield
        finally:
            self.desktop.xdotool("keyup", key)

    def escape(self):
        """Ends the program as a user does, and returns its exit code."""
        with self.holding("Escape"):
            return self.exit_code()

    def log(self):
        """The lines that the window shows now, which may be a moment behind the line."""
        # A probe has once been seen to find no window on a machine loaded to the full; only a
        # server that has ended, or a window that stays away, is the server's fault.
        for _ in range(3):
            text = probe(self.desktop, "log")
            if text is not None:
                return text.split("\r\n")[:-1]
            if not self.is_running():
                break
        state = "runs" if self.is_running() else f"has ended with {self.process.returncode}"
        box = probe(self.desktop, "box")
        raise AssertionError(f"no log window: the server {state}; box: {box}")

    def objects(self):
        """The numbers of kernel handles and of GDI objects."""
        return tuple(map(int, probe(self.desktop, "objects").split()))

    def memory(self):
        """Resident bytes."""
        with open(f"/proc/{self.process.pid}/statm") as pages:
            return int(pages.read().split()[1]) * 4096

    def share_of_a_core(self, seconds):
        """How busy the program is over the next `seconds`, from 0 to 1."""

        def ticks():
            with open(f"/proc/{self.process.pid}/stat") as stat:
                return sum(map(int, stat.read().rpartition(")")[2].split()[11:13]))

        before = ticks()
        time.sleep(seconds)
        return (ticks() - before) / 100 / seconds
