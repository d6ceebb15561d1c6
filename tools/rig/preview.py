"""A user at the server's print preview."""

import subprocess

from rig.desktop import wait_until

PREVIEW = "^ZE Zuzavez$"  # the box that stands for an open job has this title too

# The middle of each button of the bar, from the left edge.
_BUTTONS = dict(first=19, previous=53, next=87, last=121, zoom=161, print=201, exit=241)


def find_preview(desktop):
    """The preview's X window, if it shows."""
    search = ("search", "--all", "--onlyvisible", "--name", PREVIEW)
    for window in desktop.xdotool(*search).split():
        geometry = desktop.xdotool("getwindowgeometry", "--shell", window).split()
        if any(line.startswith("HEIGHT=") and int(line[7:]) > 400 for line in geometry):
            return window
    return None


class Preview:
    def __init__(self, server):
        """Waits until the preview has opened and has the keyboard."""
        self._server = server
        self._xdotool = server.desktop.xdotool
        self.window = wait_until(lambda: find_preview(server.desktop), "the preview")
        self._await_focus(self.window)

    def push(self, button):
        self.click(_BUTTONS[button], 17)

    def click(self, x, y):
        self._xdotool("mousemove", "--window", self.window, x, y, "click", 1)

    def press(self, *keys):
        self._xdotool("key", *keys)

    def picture(self):
        """The grey levels of the page's upper part, clear of the bars and the tool tips."""
        command = f"import -window {self.window} -crop 400x300+280+60 -depth 8 gray:-".split()
        return subprocess.check_output(command, env=self._server.desktop.env)

    def print(self, *keys):
        """Opens the print dialog, presses the keys in it, and confirms."""
        self.push("print")
        self._await_focus(self._server.window("^Stampa$"))
        self.press(*keys, "Return")

    def close(self):
        """Keeps trying, since the preview is disabled for as long as it prints."""

        def closed():
            self.push("exit")
            return not find_preview(self._server.desktop)

        wait_until(closed, "the preview to close")

    def _await_focus(self, window):
        wait_until(lambda: self._xdotool("getwindowfocus").strip() == window, "the keyboard")
