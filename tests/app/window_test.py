"""The program as a whole: its setting, its window and log, and the ways in which it ends."""

import configparser
import contextlib
import subprocess
import unittest

from fixture import DesktopTest
from rig.cable import Cable, plug
from rig.desktop import wait_until
from rig.device import ACCEPTED, FOLDER, REFUSED, File
from rig.server import PROMPT, Server

# Window messages, with their two parameters.
QUIT = (0x12, 0, 0)
ESCAPE = (0x100, 27, 0)
ALT_F4 = (0x104, 115, 1 << 29)

GAME = File(b"abc")
GAME_LOST = "Cannot save D:\\GAME: The transfer was interrupted."

# Far more than a port holds whose bytes nobody takes: its ring and the queues of driver and line.
LARGEST_TAKE = 1 << 20


class Program(DesktopTest):
    def set_port(self, value):
        self.put("VE32.INI", f"[Impostazioni]\r\nPorta={value}\r\n".encode())

    def port_setting(self):
        settings = configparser.ConfigParser()
        settings.read(self.disk / "VE32.INI")
        return settings["Impostazioni"]["Porta"]

    def test_a_first_start_takes_com1_and_shows_the_log_until_esc(self):
        self.start_server()
        self.assertEqual(self.port_setting(), "COM1")
        caption, size, menu, log = self.probe("window").splitlines()
        self.assertRegex(caption, r"^ZE Zuzavez 1\.00 \S.*\S  \(COM1:115200,N,8,2\)$")
        for side in size.split():
            self.assertAlmostEqual(int(side), 500, delta=4)  # a dialog is measured in its own units
        self.assertEqual((menu, log), ("no menu", "filled"))
        self.assertEqual(self.server.escape(), 0)

    def test_a_blank_setting_is_replaced_and_any_other_is_used(self):
        self.set_port('" \t"')
        with Server(self.desktop, self.disk, self.cable):
            self.assertEqual(self.port_setting(), "COM1")
        self.set_port("COM12")
        with Cable(self.desktop, "COM12") as cable, Server(self.desktop, self.disk, cable):
            self.assertIn("(COM12:115200,N,8,2)", self.probe("window"))

    def test_a_port_that_cannot_be_used_is_reported_and_the_program_ends(self):
        plug(self.desktop, "COM8", "/dev/null")
        for port, trouble in (("COM77", "apertura"), ("COM8", "impostazione")):
            self.set_port(port)
            self.probe("release")
            with Server(self.desktop, self.disk) as server:
                self.assertEqual(
                    wait_until(lambda: self.probe("box"), "the message"),
                    f"Attenzione\nErrore di {trouble} della porta di comunicazione ({port}).",
                )
                self.assertIsNone(self.probe("window"))
                with server.holding("Return", "Attenzione"):
                    self.assertEqual(server.exit_code(), 0)

    def test_a_start_folder_that_cannot_be_written_is_said_and_loads_and_the_catalogue_go_on(self):
        self.put("GAME", GAME.stored())
        self.put("Sub/OTHER", GAME.stored())
        # Root writes where the permissions say otherwise, but not in an immutable folder.
        if subprocess.run(["chattr", "+i", self.disk], capture_output=True).returncode:
            self.skipTest("this file system has no immutable folders")
        self.addCleanup(subprocess.run, ["chattr", "-i", self.disk], check=True)
        self.start_server()
        self.assertEqual(self.device.save("NEW", GAME), REFUSED)
        self.assertEqual(self.device.load("GAME"), GAME)
        self.assertEqual(self.device.catalogue().entries, ["GAME       BAS", "Sub        DIR"])
        self.assertEqual(self.device.load("Sub/"), FOLDER)
        self.assertEqual(self.device.load("OTHER"), GAME)
        notice = (
            "Cannot write in D:\\: Access denied. (5) Saves will fail: start the program in a"
            " folder of your own."
        )
        self.wait_for_log_line(notice)
        self.assertEqual(self.server.log()[:2], [notice, PROMPT])
        self.assertFalse((self.disk / "VE32.INI").exists())

    def test_the_start_up_sweep_takes_leftovers_but_not_what_a_marked_link_leads_to(self):
        self.put("PRECIOUS.DBF", b"mine")
        self.put("\x7fOLD.WMF", b"left over")
        (self.disk / "\x7fPAGE.WMF").symlink_to("PRECIOUS.DBF")
        self.start_server()
        self.assertEqual(self.contents(), {"PRECIOUS.DBF": b"mine", "\x7fPAGE.WMF": b"mine"})

    def test_the_start_up_sweep_leaves_a_pack_copy_whose_claim_it_cannot_make_new(self):
        self.put("PRECIOUS.DBF", b"mine")
        self.put("\x7f" * 8 + ".DBF", b"a pack's copy")
        (self.disk / ("\x7f" * 8 + ".LCK")).symlink_to("PRECIOUS.DBF")
        before = self.contents()
        self.start_server()
        self.assertEqual(self.contents(), before)

    def test_the_log_has_a_line_for_each_command_and_none_for_other_bytes(self):
        self.start_server()
        self.cable.write(b"slec\0\r\xff")
        self.device.save("GAME", GAME)
        self.device.load("GAME")
        self.device.catalogue()
        self.device.erase("MISSING")
        lines = [PROMPT]
        for activity in ("Saving...", "Loading...", "Listing...", "Erasing..."):
            lines += [activity, PROMPT]
        wait_until(lambda: len(self.server.log()) >= len(lines), "the log")
        self.assertEqual(self.server.log(), lines)

    def test_commands_sent_ahead_are_served_in_order_and_all_logged(self):
        self.put("A", GAME.stored())
        self.start_server()
        self.cable.write(b"EA\r" + b"LA\r" * 1999)  # more than the ring holds; 90 KB of log
        self.assertEqual(self.cable.read(2000), bytes([ACCEPTED] + [REFUSED] * 1999))
        wait_until(lambda: len(self.server.log()) == 4001, "every line")

    def test_alt_f4_does_not_close_the_window(self):
        self.start_server()
        # The window manager would keep the real Alt+F4 to itself, so its message is posted.
        with self.server.holding("F4"):
            self.probe("post", *ALT_F4)
            for _ in range(5):
                self.assertIsNotNone(self.probe("window"))
                self.device.settle()
        self.probe("post", *ALT_F4)
        self.assertEqual(self.server.exit_code(), 0, "with F4 up, that message closes the window")

    def test_the_loop_ends_with_its_window_or_a_quit_though_it_never_saw_esc_down(self):
        for message in (ESCAPE, QUIT):
            with Server(self.desktop, self.disk, self.cable) as server:
                self.probe("post", *message)
                self.assertEqual(server.exit_code(), 0)

    def test_esc_in_another_program_ends_the_loop_but_not_the_window(self):
        self.start_server()
        self.assertEqual(self.device.announce("GAME", File(bytes(1000))), ACCEPTED)
        notepad = self.desktop.start("notepad")
        self.addCleanup(notepad.kill)
        with self.server.holding("Escape", "Notepad"):
            wait_until(lambda: not self.contents(), "the save to be dropped")
        self.device.send("L", "")
        self.wait_for_log_line(GAME_LOST)
        self.assertEqual(self.server.log(), [PROMPT, "Saving...", GAME_LOST])
        self.assertEqual(self.server.escape(), 0)
        self.assertEqual(self.cable.read_some(), b"")

    def test_once_the_loop_has_ended_the_window_takes_in_no_more_than_the_port_holds(self):
        def in_notepad():
            notepad = self.desktop.start("notepad")
            self.addCleanup(notepad.kill)
            return self.server.holding("Escape", "Notepad")

        @contextlib.contextmanager
        def with_f4():
            with self.server.holding("F4"), self.server.holding("Escape"):
                yield

        for ending in (in_notepad, with_f4):
            self.probe("release")
            self.start_server()
            self.assertEqual(self.device.announce("GAME", File(bytes(1000))), ACCEPTED)
            with ending():
                wait_until(lambda: not self.contents(), "the loop to end")
            taken = 0  # until the port takes no more, which it does at once while it is read
            with contextlib.suppress(TimeoutError):
                while taken < 20 * LARGEST_TAKE:
                    self.cable.write(bytes(4096), seconds=5)
                    taken += 4096
            self.assertLess(taken, LARGEST_TAKE, ending.__name__)
            self.assertIsNotNone(self.probe("window"), ending.__name__)
            self.assertEqual(self.server.escape(), 0)

    def test_esc_drops_the_command_under_way(self):
        beginnings = [
            (b"S" + File(bytes(1000)).fields() + b"GAME\rabc", 1),
            (b"C*\r", 33),
            (b"E*", 0),
        ]
        kept = {self.put("KEPT", GAME.stored()).name: GAME.stored()}
        for sent, answered in beginnings:
            self.probe("release")
            self.start_server()
            self.cable.write(sent)
            self.cable.read(answered)
            wait_until(lambda: len(self.server.log()) == 2, "the command to begin")
            self.assertEqual(self.server.escape(), 0)
            self.assertEqual(self.contents(), kept)
            # A slow machine may let a handshake time out, but the listing never gets to its end.
            self.assertNotIn(b"\0", self.cable.read_some())

    def test_a_failed_port_drops_the_save_is_logged_once_and_esc_still_ends(self):
        self.start_server()
        self.assertEqual(self.device.announce("GAME", GAME), ACCEPTED)
        self.cable.pull()
        failure = self.wait_for_log_line("The serial port has failed: ")
        self.assertLess(self.server.share_of_a_core(1), 0.2)
        self.assertEqual(self.server.log(), [PROMPT, "Saving...", failure, GAME_LOST, PROMPT])
        self.assertEqual(self.contents(), {})
        self.assertEqual(self.server.escape(), 0)

    def test_esc_ends_a_load_that_the_device_does_not_read(self):
        self.put("HUGE", GAME.stored() + bytes(5_000_000))
        self.start_server()
        self.assertEqual(self.device.command("L", "HUGE"), ACCEPTED)
        self.assertEqual(self.server.escape(), 0)


if __name__ == "__main__":
    unittest.main()
