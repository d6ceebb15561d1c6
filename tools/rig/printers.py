"""Two PostScript printers that write to files, and an independent reader of what they print."""

import html
import re
import subprocess
from typing import NamedTuple

from rig.desktop import BUILD, wait_until

A4 = (595, 842)  # in points, like every measure here

_DESCRIPTION = """\
*PPD-Adobe: "4.3"
*NickName: "{name}"
*LanguageLevel: "2"
*ColorDevice: True
*DefaultResolution: {dpi}dpi
*OpenUI *PageSize: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[{width} {height}]>>setpagedevice"
*CloseUI: *PageSize
*DefaultImageableArea: A4
*ImageableArea A4/A4: "{border} {border} {right} {top}"
*DefaultPaperDimension: A4
*PaperDimension A4/A4: "{width} {height}"
"""


class Word(NamedTuple):
    """Placed on the grid of 80 columns by 66 lines that covers the printable area."""

    text: str
    column: float
    line: float


class Printer(NamedTuple):
    name: str
    dpi: int
    border: int  # that it cannot print on, all round the paper

    def install(self, desktop):
        width, height = A4
        description = _DESCRIPTION.format(
            **self._asdict(),
            width=width,
            height=height,
            right=width - self.border,
            top=height - self.border,
        )
        (desktop.drive_c / f"{self.name}.ppd").write_text(description)
        files = (f"C:\\{self.name}.ppd", f"C:\\{self.name}.ps")
        assert desktop.run(BUILD / "tools" / "add_printer.exe", self.name, *files) == 0

    def output(self, desktop):
        return desktop.drive_c / f"{self.name}.ps"

    def has_document(self, desktop):
        output = self.output(desktop)
        return output.exists() and output.read_bytes().rstrip().endswith(b"%%EOF")

    def await_document(self, desktop):
        wait_until(lambda: self.has_document(desktop), f"a document from {self.name}")

    def take_document(self, desktop, pdf):
        """Waits for a whole document and turns it into the file `pdf`."""
        self.await_document(desktop)
        output = self.output(desktop)
        subprocess.run(["ps2pdf", output, pdf], check=True)
        output.unlink()  # the next document would overwrite it without cutting it short

    def read(self, pdf):
        """The words of each page of a document from this printer."""
        command = ["pdftotext", "-bbox", pdf, "-"]
        boxes = subprocess.run(command, check=True, capture_output=True, encoding="utf-8").stdout
        word = re.compile(r'<word xMin="(.*?)" yMin="(.*?)".*?>(.*?)</word>')
        return [
            [self._place(*found) for found in word.findall(page)]
            for page in boxes.split("<page ")[1:]
        ]

    def _place(self, x, y, text):
        width, height = (size - 2 * self.border for size in A4)
        column = (float(x) - self.border) * 80 / width
        return Word(html.unescape(text), column, (float(y) - self.border) * 66 / height)


DRAFT = Printer("Bozze", dpi=300, border=36)
LASER = Printer("Laser", dpi=600, border=18)


def install_printers(desktop):
    """LASER becomes the default printer."""
    DRAFT.install(desktop)
    LASER.install(desktop)
