"""Save, load, erase and catalogue, as the device sees them and as they end up on the disk."""

import os
import random
import subprocess
import threading
import time
import unittest

from fixture import DesktopTest, ServerTest
from rig.desktop import wait_until
from rig.device import ACCEPTED, BAD_FOLDER_LENGTH, FOLDER, REFUSED, File

GAME = File(b"abc", param1=10)
LARGEST = File(random.Random(1).randbytes(65534) + b"\x1a", type=3, param1=0x8001, param2=0xFFFE)


class Commands(ServerTest):
    def test_a_saved_file_has_its_header_and_an_upper_case_name(self):
        self.cable.write(b"S\x05\x0a\x01\x03\x00\x00\x80game\r")
        self.assertEqual(self.device.answer(), ACCEPTED)
        self.cable.write(b"\0\r\x1a")
        self.device.settle()
        self.assertEqual(self.contents(), {"GAME": b"QJFILE\x05\x0a\x01\x03\x00\x00\x80\0\r\x1a"})

    def test_what_is_saved_is_loaded(self):
        names = {"largest": LARGEST, "empty": File(), "padded    ": GAME, "caff\xe8": GAME}
        for name, file in names.items():
            self.assertEqual(self.device.save(name, file), ACCEPTED)
        for name, file in names.items():
            self.assertEqual(self.device.load(name), file)
        self.assertEqual(self.contents().keys(), {"LARGEST", "EMPTY", "PADDED", "CAFF\xe8"})

    def test_a_save_that_cannot_be_kept_is_refused(self):
        self.put("TAKEN", b"mine")
        self.put("Sub/other", b"mine")
        before = self.contents()
        names = [
            *("", " \t\n", "taken", "taken. ", "T*", "sub", "Sub\\", "Sub/OTHER", ".", ".."),
            *("MISSING/A", "Q:\\A", "A*", "A?", "A<B", 'A"B', "A|B", "A\1B", "A\0B", "AB:STREAM"),
            *("A" * 300, "NUL", "con", "COM1", "Sub/NUL.TXT", "\\\\.\\COM1", "//./D:/A"),
            *("\\\\?\\D:\\A", "\x7fA", "Sub/\x7fA", "\x7fA/.", "Z:\\proc\\A"),
        ]
        for name in names:
            self.assertEqual(self.device.announce(name, GAME), REFUSED, repr(name))
        self.assertEqual(self.contents(), before)

    def test_missing_bytes_are_zero_in_a_header_awaited_in_a_name_and_left_out_of_data(self):
        file = File(b"12345", param2=7)
        self.cable.write(b"S" + file.fields()[:-1])
        self.wait_for_log_line("Saving")
        time.sleep(4.5)  # the server waits two seconds for a byte, and this outlasts two waits
        self.cable.write(b"SHORT\r")
        self.assertEqual(self.device.answer(), ACCEPTED)
        self.cable.write(b"1234")
        # Just before the rename, the empty file that makes sure that no link bears the name bears
        # it for an instant; the save is over once nothing of its own is left beside it.
        def saved():
            names = self.contents().keys()
            return "SHORT" in names and not any(name.startswith("\x7f") for name in names)

        wait_until(saved, "the short file alone")
        self.assertEqual(self.contents(), {"SHORT": file.stored()[:-1]})

    def test_a_name_taken_during_the_save_is_not_replaced_and_the_log_says_so(self):
        self.assertEqual(self.device.announce("late", GAME), ACCEPTED)
        self.put("LATE", b"mine")
        self.cable.write(GAME.data)
        self.device.settle()
        self.assertRegex(self.wait_for_log_line("Cannot save D:\\LATE: "), r": \w.* \(183\)$")
        self.assertEqual(self.contents(), {"LATE": b"mine"})

    def test_a_killed_save_leaves_nothing_even_where_no_sweep_reaches(self):
        self.device.save("Sub/", FOLDER)
        self.assertEqual(self.device.announce("Sub/half", LARGEST), ACCEPTED)
        self.cable.write(LARGEST.data[:30000])
        self.server.kill()
        wait_until(lambda: not os.listdir(self.disk / "Sub"), "the temporary file to go")

    def test_folders_are_made_entered_left_and_removed(self):
        self.put("FILE", b"mine")
        self.assertEqual(self.device.announce("Sub/", File(b"12")), BAD_FOLDER_LENGTH)
        self.assertEqual(self.device.save("Sub/", File(b"L")), ACCEPTED)  # no command, that "L"
        for name in ("SUB/", "file/", "A/B/", "NUL/", "\x7fA/", "A\0B/", "/"):
            self.assertEqual(self.device.announce(name, FOLDER), REFUSED, repr(name))
        for name in ("MISSING/", "FILE/", "Sub\0B/", "/"):
            self.assertEqual(self.device.load(name), REFUSED, repr(name))
            self.assertEqual(self.device.erase(name), REFUSED, repr(name))

        self.device.send("L", "sub/")
        self.assertEqual(self.cable.read(9), bytes([0, 1, 0, 0, 1, 0, 0, 0, 0]))
        for name in ("inner", "../up", "D:\\full"):
            self.assertEqual(self.device.save(name, GAME), ACCEPTED)
        self.assertEqual(self.device.load("../"), FOLDER)
        self.assertEqual(self.contents().keys(), {"FILE", "Sub", "Sub/INNER", "UP", "FULL"})

        self.assertEqual(self.device.erase("Sub/"), REFUSED)
        self.assertEqual(self.device.erase("Sub/inner"), ACCEPTED)
        self.assertEqual(self.device.erase("Sub/"), ACCEPTED)
        self.assertEqual(self.contents().keys(), {"FILE", "UP", "FULL"})

    def test_only_stored_files_are_loaded_and_exactly_as_they_are(self):
        self.put("TEXT", b"QJFILe and so on")
        self.put("TINY", b"QJFIL")
        self.put("Sub/GAME", GAME.stored())
        for name in ("", " ", "MISSING", "TEXT", "TINY", "Sub", "Sub/G*", "Sub/GAME\0X", "COM1"):
            self.assertEqual(self.device.load(name), REFUSED, repr(name))

        self.put("CUT", b"QJFILE\x03\x07")
        self.assertEqual(self.device.load("CUT"), File(type=3, param1=7))
        self.put("LONG", GAME.stored() + b"more")
        self.assertEqual(self.device.load("LONG"), GAME)
        self.assertEqual(self.cable.read(4), b"more")
        self.device.settle()

    def test_an_erase_takes_the_stored_files_that_match_and_no_others(self):
        for name in ("A1", "A2", "B1", "Sub/A1", "Sub/B1"):
            self.put(name, GAME.stored())
        self.put("A3", b"mine")
        for pattern in ("", "MISSING", "Sub", "Sub\\", "*\0.BAK", "CON", "nul", "Sub/AUX"):
            self.assertEqual(self.device.erase(pattern), REFUSED, repr(pattern))
        for pattern in ("a?", "A3", "Sub/B*"):
            self.assertEqual(self.device.erase(pattern), ACCEPTED, pattern)
        self.assertEqual(self.contents().keys(), {"A3", "B1", "Sub", "Sub/A1"})

    def test_an_erase_never_takes_what_a_link_leads_to(self):
        self.put("Sub/PRECIOUS.DBF", GAME.stored())
        self.put("OTHER", GAME.stored())
        (self.disk / "LINK").symlink_to("Sub/PRECIOUS.DBF")
        for pattern in ("LINK", "*"):
            self.assertEqual(self.device.erase(pattern), REFUSED, pattern)
        self.assertEqual(self.contents().keys(), {"LINK", "Sub", "Sub/PRECIOUS.DBF"})
        self.assertEqual(self.device.load("Sub/PRECIOUS.DBF"), GAME)

    def test_a_name_is_saved_wherever_the_folder_can_hold_it(self):
        self.device.save("Sub/", FOLDER)
        other = self.start_second_server()
        self.assertEqual(other.announce("../F" + "D" * 254, GAME), ACCEPTED)  # holds \x7f + D * 254
        self.put("PRECIOUS.DBF", b"mine")
        (self.disk / ("\x7f" + "L" * 254)).symlink_to("PRECIOUS.DBF")
        longest = {
            "A" * 255: "A" * 255,  # the most that the file system takes
            "Sub/" + "b" * 252: "Sub/" + "B" * 252,  # D:\ and this are the most that Windows takes
            "\xe8\xe8" + "c" * 251: "\xe8\xe8" + "C" * 251,  # as long on the disk as the first
            "E" + "D" * 254: "E" + "D" * 254,  # while another save holds its first temporary name
            "K" + "L" * 254: "K" + "L" * 254,  # where a link bears its first temporary name
        }
        for name in longest:
            self.assertEqual(self.device.save(name, GAME), ACCEPTED, name)
        for name in ("A" * 256, "Sub/" + "b" * 253):
            self.assertEqual(self.device.announce(name, GAME), REFUSED, name)
        other.line.write(GAME.data)
        for name in longest:
            self.assertEqual(self.device.load(name), GAME, name)
        self.assertEqual(other.load("../F" + "D" * 254), GAME)
        kept = {"Sub", "Other", "PRECIOUS.DBF", "\x7f" + "L" * 254, "F" + "D" * 254}
        self.assertEqual(self.contents().keys(), {*kept, *longest.values()})
        self.assertEqual((self.disk / "PRECIOUS.DBF").read_bytes(), b"mine")

    def test_a_save_never_writes_through_a_link_that_bears_its_temporary_name(self):
        self.put("PRECIOUS.DBF", b"mine")
        (self.disk / "\x7f\x7fGAME").symlink_to("PRECIOUS.DBF")
        (self.disk / "\x7f\x7fLOST").symlink_to("MISSING")
        self.put("\x7f\x7fOLD", b"left by a save cut short")
        before = self.contents()
        for name in ("game", "lost"):
            self.assertEqual(self.device.announce(name, GAME), REFUSED, name)
        self.assertEqual(self.contents(), before)
        self.assertEqual(self.device.save("old", GAME), ACCEPTED)
        self.device.settle()
        del before["\x7f\x7fOLD"]
        self.assertEqual(self.contents(), {**before, "OLD": GAME.stored()})

    def test_a_save_never_replaces_a_link_whose_target_is_missing(self):
        self.device.save("Sub/", FOLDER)
        links = {"LOST": "MISSING", "Sub/" + "L" * 252: "../MISSING"}  # the second has stand-ins
        for link, target in links.items():
            (self.disk / link).symlink_to(target)
        for name, file in {"lost": GAME, "lost/": FOLDER, "Sub/" + "l" * 252: GAME}.items():
            self.assertEqual(self.device.announce(name, file), REFUSED, name)
        self.assertEqual({link: os.readlink(self.disk / link) for link in links}, links)
        self.assertEqual(self.contents().keys(), {"Sub", *links})

    def test_of_two_saves_of_one_long_name_at_once_one_is_refused_before_it_is_accepted(self):
        other = self.start_second_server()
        name = ("ROUND" * 51)[:254]  # too long for two marks, and with several stand-ins
        for round in range(20):
            answers = {}
            together = threading.Barrier(2)

            def announce(device, spelling):
                together.wait()
                answers[device] = device.announce(spelling, GAME)

            rivals = [
                threading.Thread(target=announce, args=(self.device, name)),
                threading.Thread(target=announce, args=(other, "../" + name)),
            ]
            for rival in rivals:
                rival.start()
            for rival in rivals:
                rival.join()
            self.assertEqual(sorted(answers.values()), [ACCEPTED, REFUSED], round)
            for device, answer in answers.items():
                if answer == ACCEPTED:
                    device.line.write(GAME.data)
                device.settle()
            self.assertEqual(self.device.load(name), GAME, round)
            self.assertEqual(self.device.erase(name), ACCEPTED)
        self.assertEqual(self.contents().keys(), {"Other"})
        self.assertNotIn("Cannot save", self.probe("logs"))

    def test_a_name_taken_by_another_server_while_the_save_began_is_refused_at_once(self):
        # Stands in for a server whose save of the name is renamed into place. It acts as soon as
        # the temporary name appears, which is mostly before the save looks at the final name
        # again; a round in which it comes too late is lost as any late rival's is, with a log line.
        def take_the_name(name):
            temporary, deadline = self.disk / ("\x7f\x7f" + name), time.monotonic() + 30
            while not os.path.lexists(temporary) and time.monotonic() < deadline:
                pass
            (self.disk / name).write_bytes(b"theirs")

        for attempt in range(1, 21):
            name = f"RACE{attempt}"
            rival = threading.Thread(target=take_the_name, args=(name,))
            rival.start()
            answer = self.device.announce(name, GAME)
            rival.join()
            if answer == REFUSED:
                break
            self.cable.write(GAME.data)  # the rival was too late for the second look
            self.wait_for_log_line(f"Cannot save D:\\{name}: ")
        else:
            self.fail("the rival never took the name before the second look")
        self.device.settle()
        self.assertEqual((self.disk / name).read_bytes(), b"theirs")
        self.assertFalse(any(path.name.startswith("\x7f") for path in self.disk.iterdir()))

    def test_names_near_the_path_limit_are_erased_even_through_a_link(self):
        deep = self.disk / ("D" * 150) / ("E" * 150)
        deep.mkdir(parents=True)
        (self.disk / "LINKED").symlink_to(deep)
        # After D:\ these make 255 to 259 characters; the last one's final path is longer.
        names = [*("A" * length for length in range(252, 256)), "Sub/" + "B" * 252, "LINKED/GAME"]
        files = [self.put(name, GAME.stored()) for name in names]
        for name in names:
            self.assertEqual(self.device.erase(name), ACCEPTED, name)
        self.assertEqual([file for file in files if os.path.lexists(file)], [])
        self.assertTrue((self.disk / "LINKED").is_symlink())

    def test_a_file_that_another_program_has_open_is_no_stored_file(self):
        held = self.put("HELD", GAME.stored())
        holder = self.desktop.start("cmd", "/c", "pause>>D:\\HELD", stdin=subprocess.PIPE)
        self.addCleanup(holder.communicate, b"\n")
        wait_until(lambda: held.read_bytes() != GAME.stored(), "the other program")
        self.assertEqual(self.device.load("HELD"), REFUSED)
        self.assertEqual(self.device.catalogue().entries, [])
        self.assertEqual(self.device.erase("HELD"), ACCEPTED)
        self.assertTrue(held.exists())

    def test_an_erase_on_another_drive_spares_the_namesake_here(self):
        self.put("TWIN", GAME.stored())
        (self.desktop.drive_c / "TWIN").write_bytes(GAME.stored())
        self.assertEqual(self.device.erase("C:TWIN"), ACCEPTED)
        self.assertEqual(self.contents().keys(), {"TWIN"})
        self.assertFalse((self.desktop.drive_c / "TWIN").exists())

    def test_an_erase_that_fails_is_refused_but_erases_the_rest(self):
        for name in ("A", "B", "C"):
            self.put(name, GAME.stored())
        (self.disk / "B").chmod(0o444)
        self.assertEqual(self.device.erase("*"), REFUSED)
        self.assertEqual(self.contents().keys(), {"B"})

    def test_the_catalogue_is_a_frame_around_its_entries(self):
        self.put("GAME", File(param2=20).stored())
        self.put("TEXT", b"mine")
        records = self.device.catalogue("").records
        self.assertRegex(records.pop(7), r"^No\. of Free K-Bytes = [1-9]\d* *$")
        texts = ["", "* ZE ZUZAVEZ CATALOGUE *", "", "D:\\", "", "GAME       BAS LINE 20", ""]
        self.assertEqual(records, [text.ljust(32) for text in [*texts, "1 File(s)", "\0"]])
        self.device.settle()  # which shows that nothing is awaited after the last record

    def test_the_catalogue_reads_the_folder_that_it_lists(self):
        self.put("PLAIN", File(type=9).stored())
        self.put("Sub/PLAIN", File(b"abc").stored())
        self.put("Sub/SCREEN", File(bytes(512), type=5, param1=16384).stored())
        self.put("Sub/ALONGERNAME.BIN", LARGEST.stored())
        self.put("Sub/A long folder/X", b"")
        entries = [
            "A long fol DIR",
            "ALONGERNAMECDE 32769,65535,65534",
            "PLAIN      BAS",
            "SCREEN     CDE 16384,512",
        ]
        for pattern in ("Sub/", "Sub/*", "Sub\\*", "Sub\\", "D:\\Sub\\*.*"):
            catalogue = self.device.catalogue(pattern)
            self.assertEqual((catalogue.folder, catalogue.entries), ("D:\\Sub", entries), pattern)
            self.assertIn("..         DIR".ljust(32), catalogue.records)
            self.assertEqual(catalogue.records[-2].rstrip(), "3 File(s)")
        for pattern in ("MISSING/*", "X*", "*\0", "COM1", "A" * 300):
            self.assertEqual(self.device.catalogue(pattern).entries, [], repr(pattern))

    def test_the_catalogue_waits_for_each_handshake_but_not_for_ever(self):
        asked = time.monotonic()
        self.assertEqual(self.device.command("C", "*"), ACCEPTED)
        self.assertIn(b"CATALOGUE", self.cable.read(64))
        self.assertGreater(time.monotonic() - asked, 1.9)


class StartUp(DesktopTest):
    def test_a_start_beside_a_leftover_near_the_path_limit_greets(self):
        leftover = self.put("\x7f" + "L" * 254, b"")  # with D:\, 258 characters
        self.start_server()
        wait_until(lambda: not leftover.exists(), "the leftover to go")


if __name__ == "__main__":
    unittest.main()
