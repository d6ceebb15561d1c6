"""The server's speed, as ratios within one run: bench.py ECHO_PROGRAM"""

import os
import statistics
import sys
import time

from rig.cable import LINE_SPEED, Cable
from rig.desktop import Desktop
from rig.device import ACCEPTED, Device, File
from rig.figures import report, seconds
from rig.server import Server

REFUSED_COMMAND = b"LMISSING\r"


def round_trips(cable, count, answer_size):
    def exchange():
        for _ in range(count):
            cable.write(REFUSED_COMMAND)
            cable.read(answer_size)

    return seconds(exchange) / count


def intake(device, name):
    """Bytes a second, from the first byte of data until the file is on the disk."""
    file = File(os.urandom(65535))
    assert device.announce(name, file) == ACCEPTED
    return len(file.data) / seconds(lambda: (device.line.write(file.data), device.settle()))


def catalogue_time(device, folder, file_size):
    folder.mkdir()
    for number in range(100):
        with open(folder / f"F{number}", "wb") as file:
            file.write(File().stored())
            file.truncate(file_size)
    return statistics.median(seconds(lambda: device.catalogue(f"{folder.name}/")) for _ in range(9))


with Desktop() as desktop, Cable(desktop) as cable, Cable(desktop, "COM2") as echo_cable:
    device = Device(cable)
    desktop.start(sys.argv[1])
    echo_cable.read(1)
    with Server(desktop, desktop.work, cable) as server:
        server.window()
        time.sleep(1)  # for the window's first drawing, which is no part of idling
        idle = 100 * server.share_of_a_core(5)
        # In turns, so that whatever else the machine is doing slows both alike.
        thousands, echoes = [], []
        for _ in range(10):
            thousands.append(round_trips(cable, 1000, 1))
            echoes.append(round_trips(echo_cable, 1000, len(REFUSED_COMMAND)))
        speed = statistics.median(intake(device, f"F{n}") for n in range(5)) / LINE_SPEED
        small = catalogue_time(device, desktop.work / "SMALL", 13)
        large = catalogue_time(device, desktop.work / "LARGE", 10_000_000)

trip, echo = statistics.median(thousands), statistics.median(echoes)
slowing = thousands[-1] / thousands[0]
times = f"{trip * 1000:.2f} ms against {echo * 1000:.2f} ms"
report("refused command / bare echo", trip / echo, "x", "at most 3", trip <= 3 * echo, times)
report("tenth thousand of commands / first", slowing, "x", "at most 1.5", slowing <= 1.5)
report("intake of 65,535 bytes / line speed", speed, "x", "at least 5", speed >= 5)
report("idle, of one core", idle, "%", "at most 2", idle <= 2)
report("catalogue of 10 MB files / of empty ones", large / small, "x", "about 1", large < 2 * small)
