"""Runs a Windows program on a desktop that has the rig's two printers, and a very fine one."""

import sys

from rig.desktop import Desktop
from rig.printers import Printer, install_printers

with Desktop() as desktop:
    Printer("Foto", dpi=4800, border=0).install(desktop)
    install_printers(desktop)
    sys.exit(desktop.run(*sys.argv[1:], seconds=300))
