"""A throw-away Windows machine: a Wine prefix, a screen and a window manager.

Focus and key state belong to a whole prefix, so whatever runs side by side needs one each.
"""

import contextlib
import fcntl
import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
BUILD = Path(os.environ.get("BUILD_DIR", ROOT / "build" / "x64"))

# The wrappers on the PATH ask for the 32-bit half of Wine, which is not needed.
WINE = "/usr/lib/wine/wine64"
WINESERVER = "/usr/lib/wine/wineserver64"

_QUIET = {"stdin": subprocess.DEVNULL, "stdout": subprocess.DEVNULL, "stderr": subprocess.DEVNULL}
_NEVER_WRITTEN = {".dll", ".exe", ".drv", ".sys", ".cpl", ".ocx", ".acm", ".ax", ".tlb", ".nls"}


def wait_until(condition, what, seconds=30):
    """Polls until `condition` answers something true, and returns that."""
    deadline = time.monotonic() + seconds
    while not (result := condition()):
        if time.monotonic() > deadline:
            raise TimeoutError(f"gave up waiting for {what}")
        time.sleep(0.01)
    return result


def _link_or_copy(source, target):
    if Path(source).suffix in _NEVER_WRITTEN:
        with contextlib.suppress(OSError):
            return os.link(source, target)
    return shutil.copy2(source, target)


class Desktop(contextlib.ExitStack):
    """Use in a `with` statement: leaving it ends every process and removes every file. So does
    being killed inside it.

    `display` names an existing screen to use in place of a virtual one.
    """

    def __init__(self, display=None):
        super().__init__()
        self._display = display

    def __enter__(self):
        try:
            rig = BUILD / "rig"
            rig.mkdir(parents=True, exist_ok=True)
            self.home = Path(tempfile.mkdtemp(dir=rig))
            self.prefix = self.home / "prefix"
            self._start_sweeper()
            self.drive_c = self.prefix / "drive_c"
            self.work = self.drive_c / "work"  # where programs start: C:\work
            self.env = dict(
                os.environ,
                WINEPREFIX=str(self.prefix),
                WINEDEBUG=os.environ.get("WINEDEBUG", "-all"),
                WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d",
                LANG="C.UTF-8",
                LC_ALL="C.UTF-8",
            )
            self._start_screen()
            template = self._template(rig / "template")
            shutil.copytree(template, self.prefix, symlinks=True, copy_function=_link_or_copy)
            self.work.mkdir()
            self._boot(self)
        except BaseException:
            self.close()
            raise
        return self

    def start(self, program, *arguments, **options):
        """Starts a Windows program; the options are those of subprocess.Popen."""
        options.setdefault("cwd", self.work)
        options.setdefault("stdin", subprocess.DEVNULL)
        return self._spawn(self, [WINE, str(program), *arguments], **options)

    def run(self, program, *arguments, seconds=60, **options):
        """Runs a Windows program to its end and returns its exit code."""
        return self.start(program, *arguments, **options).wait(seconds)

    def xdotool(self, *arguments):
        command = ["xdotool", *map(str, arguments)]
        return subprocess.run(command, env=self.env, capture_output=True, text=True).stdout

    def screenshot(self, path, window="root"):
        subprocess.run(["import", "-frame", "-window", window, str(path)], env=self.env, check=True)

    def _spawn(self, owner, command, **options):
        process = subprocess.Popen(command, env=self.env, **options)

        def stop():
            process.terminate()
            try:
                process.wait(10)
            except subprocess.TimeoutExpired:
                process.kill()
                process.wait()

        owner.callback(stop)
        return process

    def _start_sweeper(self):
        script = Path(__file__).with_name("sweeper.py")
        command = ["setsid", "--fork", sys.executable, "-I", script, self.home, self.prefix]
        pipes = dict(_QUIET, stdin=subprocess.PIPE, stdout=subprocess.PIPE)
        self.callback(subprocess.Popen(command, **pipes).communicate)

    def _start_screen(self):
        if self._display:
            self.env["DISPLAY"] = self._display
            return
        reader, writer = os.pipe()
        command = f"Xvfb -displayfd {writer} -screen 0 1024x768x24 -nolisten tcp -noreset"
        self._spawn(self, command.split(), pass_fds=[writer], **_QUIET)
        os.close(writer)
        with os.fdopen(reader) as number:
            self.env["DISPLAY"] = ":" + number.readline().strip()
        self._spawn(self, ["openbox", "--sm-disable"], **_QUIET)
        wait_until(lambda: self.xdotool("get_num_desktops"), "the window manager")

    def _boot(self, owner):
        # The server is our child, not a daemon: a daemon would adopt a pseudo-terminal as its
        # controlling terminal.
        server = self._spawn(owner, [WINESERVER, "-f", "-p"], **_QUIET)

        def shut_down():
            subprocess.run([WINESERVER, "-k"], env=self.env, **_QUIET)
            server.wait(30)

        owner.callback(shut_down)
        wait_until(lambda: self._is_listening(server), "the Wine server")
        # The first program boots the prefix, whose services must not inherit anybody's pipes. On
        # a busy machine it has been seen to fail, so it is tried again.
        first = [WINE, "cmd", "/c", "exit"]
        wait_until(lambda: subprocess.run(first, env=self.env, **_QUIET).returncode == 0, "Wine")

    def _is_listening(self, server):
        # The server works in the folder of its socket, and opens the prefix before it listens.
        return Path(f"/proc/{server.pid}/cwd/socket").exists()

    def _template(self, template):
        """A prefix that is made once and then cloned, since making one takes many seconds."""
        with open(template.with_suffix(".lock"), "w") as lock:
            fcntl.flock(lock, fcntl.LOCK_EX)
            if not template.exists():
                self.prefix.mkdir()
                with contextlib.ExitStack() as session:
                    self._boot(session)
                    self._configure()
                self.prefix.rename(template)
        return template

    def _configure(self):
        settings = [
            (r"HKCU\Software\Wine\Fonts\Replacements", "Courier New", "Liberation Mono"),
            (r"HKCU\Software\Wine\Fonts\Replacements", "Arial", "Liberation Sans"),
            # A crash ends the program at once, without waiting in the debugger's box.
            (r"HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug", "Debugger", ""),
        ]
        for key, name, value in settings:
            command = [WINE, "reg", "add", key, "/v", name, "/d", value, "/f"]
            subprocess.run(command, env=self.env, check=True, **_QUIET)
