"""The folders of src include each other only as the table in ARCHITECTURE.md allows, the map names
every file and only files that are there, and the kit and what lies above it call Windows only in
ways that let an exception out of the call that led to it."""

import re
import unittest
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
MAP = (ROOT / "ARCHITECTURE.md").read_text()
ROW = re.compile(r"^\| `(\w+)` \|.*\|([a-z0-9, ]*)\|$", re.MULTILINE)
INCLUDES = {folder: re.findall(r"\w+", others) for folder, others in ROW.findall(MAP)}
# Under "Where each thing is": a line for each folder, which names its files without extensions.
FOLDER_LINE = re.compile(r"^- `(\w+)`: (.*?)(?=^- |^#)", re.MULTILINE | re.DOTALL)

# Calls of Windows that may run a window procedure before they return. Every folder that may
# include the kit makes them through kit/win_calls.h, which throws again what a handler raised
# meanwhile.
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
    ChooseColorA ChooseFontA GetOpenFileNameA GetSaveFileNameA StartDocA StartDocW EndDoc
    ShellExecuteA ShellExecuteW ShellExecuteExA
""".split()
# Those calls themselves, and where nothing may be thrown: the window procedure and the destructor
# of windows, the message loop, and the parking of exceptions.
PLAIN_CALLERS = {
    f"kit/{name}"
    for name in ("win_calls.h", "win_calls.cpp", "window_link.cpp", "pump.cpp", "callback.cpp")
}
# A method of the same name, which takes no argument.
METHODS = {"SetFocus"}
PLAIN_CALL = re.compile(
    r"(?<![\w.>:])(?:::)?\b(?:(%s)\b|(%s)\b(?!\s*\(\s*\)))"
    % ("|".join(set(DISPATCHING) - METHODS), "|".join(METHODS))
)


def within_reach(folder):
    return {folder}.union(*map(within_reach, INCLUDES[folder]))


def plain_calls(code):
    return [m.group(0) for m in PLAIN_CALL.finditer(re.sub(r"//.*", "", code))]


class Layers(unittest.TestCase):
    def test_no_file_reaches_further_than_its_folder_may(self):
        for source in (ROOT / "src").glob("*/*"):
            included = set(re.findall(r'#include "(\w+)/', source.read_text()))
            with self.subTest(source.relative_to(ROOT)):
                self.assertLessEqual(included, within_reach(source.parent.name))

    def test_the_map_names_every_file_of_a_folder_on_its_line(self):
        lines = dict(FOLDER_LINE.findall(MAP))
        self.assertEqual(sorted(lines), sorted(INCLUDES))
        for folder, line in lines.items():
            named = set(re.findall(r"`(\w+)`", line)) | set(re.findall(r"`\w+/(\w+)`", line))
            for source in (ROOT / "src" / folder).glob("*.[ch]*"):
                with self.subTest(source.relative_to(ROOT)):
                    self.assertIn(source.stem, named)

    def test_every_file_that_the_map_names_is_there(self):
        for path in re.findall(r"`((?:\w+/)+\w+)(?:\.h)?`", MAP):
            with self.subTest(path):
                found = [p for top in (ROOT, ROOT / "src") for p in [top / path, *top.glob(path + ".*")]]
                self.assertTrue(any(p.exists() for p in found))

    def test_what_has_the_kit_makes_the_calls_that_dispatch_only_through_those_that_rethrow(self):
        folders = [folder for folder in INCLUDES if "kit" in within_reach(folder)]
        self.assertEqual(folders, ["kit", "controls", "services", "printing", "browse", "data", "app"])
        for folder in folders:
            for source in (ROOT / "src" / folder).glob("*"):
                if f"{folder}/{source.name}" in PLAIN_CALLERS:
                    continue
                with self.subTest(source.relative_to(ROOT)):
                    self.assertEqual(plain_calls(source.read_text()), [])

    def test_a_plain_call_is_caught_wherever_it_is_written(self):
        cases = {
            "SetFocus(focus);": ["SetFocus"],
            "::PeekMessageA(&quit, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE);": ["::PeekMessageA"],
            "if (hWnd) EnableWindow(hWnd, true);": ["EnableWindow"],
            "win::SetActiveWindow(covered);": [],
            "control.SetFocus();": [],
            "SetFocus();  // SetFocus(hWnd) would": [],
            "const HWND focus = GetFocus();": [],
        }
        for code, found in cases.items():
            with self.subTest(code):
                self.assertEqual(plain_calls(code), found)


unittest.main()
