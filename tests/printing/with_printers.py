"""Runs a Windows program on a desktop that has the rig's two printers."""

import sys

from rig.desktop import Desktop
from rig.printers import install_printers

with Desktop() as desktop:
    install_printers(desktop)
    sys.exit(desktop.run(*sys.argv[1:], seconds=300))
