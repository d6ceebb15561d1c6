"""The speed of printing, as ratios within one run."""

import statistics

from rig.cable import LINE_SPEED, Cable
from rig.desktop import Desktop
from rig.device import END_OF_JOB, Device
from rig.figures import report, seconds
from rig.preview import Preview
from rig.printers import install_printers
from rig.server import Server, probe

LINE = "0123456789" * 6
LINES_A_PAGE = 63
TURNS = 398  # to the end of 200 pages and back


def turning_time(server, device, pages):
    """The seconds from a key to the painted page, in a preview of so many full pages."""
    device.print(*[LINE] * (pages * LINES_A_PAGE), END_OF_JOB)
    preview = Preview(server)
    time = float(probe(server.desktop, "turn", TURNS, pages))
    preview.close()
    return time


with Desktop() as desktop, Cable(desktop) as cable:
    install_printers(desktop)
    device = Device(cable)
    with Server(desktop, desktop.work, cable) as server:
        server.window()
        device.print(LINE)
        device.settle()  # opening the printer would flatter the first thousand
        lines = [seconds(lambda: device.print(LINE)) for _ in range(10_000)]
        device.print(END_OF_JOB)
        Preview(server).close()
        short = turning_time(server, device, 2)
        long = turning_time(server, device, 200)

slowing = sum(lines[-1000:]) / sum(lines[:1000])
line, wire = statistics.median(lines), len(f"P{LINE}\r") / LINE_SPEED
line_times = f"{line * 1000:.2f} ms against {wire * 1000:.2f} ms"
turn_times = f"{long * 1000:.1f} ms against {short * 1000:.1f} ms"
report("tenth thousand of print lines / first", slowing, "x", "at most 1.5", slowing <= 1.5)
report("print line / its time on the wire", line / wire, "x", "below 1", line < wire, line_times)
report("page turn of 200 / of 2", long / short, "x", "at most 1.5", long <= 1.5 * short, turn_times)
