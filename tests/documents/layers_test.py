"""The folders of src include each other only as the table in ARCHITECTURE.md allows, and the kit
calls Windows only in ways that let an exception out of the call that led to it."""

import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
ROW = re.compile(r"^\| `(\w+)` \|.*\|([a-z0-9, ]*)\|$", re.MULTILINE)
INCLUDES = {
    folder: re.findall(r"\w+", others)
    for folder, others in ROW.findall((ROOT / "ARCHITECTURE.md").read_text())
}

# Calls of Windows that may run a window procedure before they return. The kit and the controls
# make them through kit/win_calls.h, which throws again what a handler raised meanwhile.
DISPATCHING = """
    SendMessageA SendMessageW SendMessageTimeoutA SendDlgItemMessageA CallWindowProcA
    DefWindowProcA DefDlgProcA DispatchMessageA IsDialogMessageA PeekMessageA GetMessageA
    CreateWindowExA DestroyWindow ShowWindow ShowOwnedPopups UpdateWindow RedrawWindow
    EnableWindow SetFocus SetActiveWindow SetForegroundWindow BringWindowToTop SetCapture
    ReleaseCapture MoveWindow SetWindowPos DeferWindowPos EndDeferWindowPos SetWindowPlacement
    SetParent SetWindowLongA SetWindowLongPtrA SetWindowTextA SetDlgItemTextA GetWindowTextA
    GetWindowTextLengthA CheckDlgButton CheckRadioButton SetMenu DrawMenuBar ScrollWindowEx
    SetScrollInfo GetScrollInfo SetScrollPos GetScrollPos SetScrollRange GetScrollRange
    ShowScrollBar EnableScrollBar DialogBoxIndirectParamA DialogBoxIndirectParamW DialogBoxParamA
    CreateDialogIndirectParamA CreateDialogIndirectParamW CreateDialogParamA EndDialog
    MessageBoxA MessageBoxIndirectA TrackPopupMenu TrackPopupMenuEx PrintDlgA PageSetupDlgA
    ChooseColorA ChooseFontA GetOpenFileNameA GetSaveFileNameA
""".split()
# Those calls themselves, and where nothing may be thrown: the window procedure and the destructor
# of windows, the message loop, and the parking of exceptions.
PLAIN_CALLERS = {"win_calls.h", "win_calls.cpp", "window_link.cpp", "pump.cpp", "callback.cpp"}
# A method of the same name, which takes no argument.
METHODS = {"SetFocus"}
PLAIN_CALL = re.compile(
    r"(?<![\w.>:])(?:::)?\b(?:(%s)\b|(%s)\b(?!\s*\(\s*\)))"
    % ("|".join(set(DISPATCHING) - METHODS), "|".join(METHODS))
)


def within_reach(folder):
    return {folder}.union(*map(within_reach, INCLUDES[folder]))


class Layers(unittest.TestCase):
    def test_no_file_reaches_further_than_its_folder_may(self):
        for source in (ROOT / "src").glob("*/*"):
            included = set(re.findall(r'#include "(\w+)/', source.read_text()))
            with self.subTest(source.relative_to(ROOT)):
                self.assertLessEqual(included, within_reach(source.parent.name))

    def test_the_kit_makes_the_calls_that_dispatch_only_through_those_that_rethrow(self):
        for folder in ("kit", "controls"):
            for source in (ROOT / "src" / folder).glob("*"):
                if source.name in PLAIN_CALLERS:
                    continue
                code = re.sub(r"//.*", "", source.read_text())
                with self.subTest(source.relative_to(ROOT)):
                    self.assertEqual([m.group(0) for m in PLAIN_CALL.finditer(code)], [])


unittest.main()
