"""The print command, from the device's line to the paper."""

import unittest

from fixture import ServerTest
from rig.desktop import wait_until
from rig.device import ACCEPTED, END_OF_JOB, FOLDER, FORM_FEED, REFUSED, File
from rig.preview import PREVIEW, Preview
from rig.printers import DRAFT, LASER, install_printers

MARGIN = 5


class Printing(ServerTest):
    @classmethod
    def setUpClass(cls):
        super().setUpClass()
        install_printers(cls.desktop)

    def paper(self, printer):
        pdf = self.desktop.home / "paper.pdf"
        printer.take_document(self.desktop, pdf)
        return printer.read(pdf)

    def print_all(self):
        """Prints what the preview shows, closes it, and answers the pages."""
        preview = Preview(self.server)
        preview.print()
        pages = self.paper(LASER)
        preview.close()
        self.device.settle()
        return pages

    def own_folder(self):
        """The folder under TEMP where the server keeps its pages, once it has made one."""

        def folder():
            folders = (self.desktop.drive_c / "users").rglob("\x7f*")
            return next((path for path in folders if (path / "USER").is_file()), None)

        return wait_until(folder, "the server's own folder")

    def assert_page(self, words, expected):
        """`expected` holds each word with its grid line and the characters before it."""
        words.sort(key=lambda word: (round(word.line), word.column))
        self.assertEqual([word.text for word in words], [text for text, _, _ in expected])
        columns_a_character = 6 * 80 / (595 - 2 * LASER.border)  # of 10 points, where recorded
        for word, (_, line, indent) in zip(words, expected):
            self.assertAlmostEqual(word.line, line, delta=0.25, msg=word)
            column = MARGIN + indent * columns_a_character
            self.assertAlmostEqual(word.column, column, delta=0.25, msg=word)

    def new_picture(self, preview, *seen):
        """Waits for white paper with some ink on it that is none of those seen."""

        def picture():
            pixels = preview.picture()
            return 0.9 < pixels.count(255) / len(pixels) < 1 and pixels not in seen and pixels

        return wait_until(picture, "another picture")

    def test_a_job_goes_through_the_preview_to_the_other_printer(self):
        self.device.print("uno", "-" * 70, FORM_FEED + "not printed")
        self.device.print("due", "", "    citt\x85" + " " * 50 + "fine", FORM_FEED)
        self.assertEqual(self.device.save("1.wmf", File()), 0)  # no page may be in a save's way
        self.assertEqual(self.device.erase("1.wmf"), 0)
        self.device.print("tre", FORM_FEED, "quattro", END_OF_JOB)
        preview = Preview(self.server)
        self.assertIsNone(self.probe("window"), "the main window still shows")
        pages = {path.name for path in self.own_folder().iterdir()} - {"USER"}
        self.assertEqual(pages, {"\x7f%d.WMF" % page for page in (1, 2, 3, 4)})
        self.assertEqual(self.contents(), {}, "another server in this folder would take the pages")
        self.device.send("L", "MISSING")
        self.device.send("S", "LATER", File().fields())

        first = self.new_picture(preview)
        preview.push("last")
        last = self.new_picture(preview, first)
        preview.press("Prior", "Prior", "Prior")
        wait_until(lambda: preview.picture() == first, "the first page again")
        preview.click(330, 100)
        self.new_picture(preview, first, last)
        preview.push("zoom")
        wait_until(lambda: preview.picture() == first, "the whole page again")

        preview.print("b", "Tab", "Down", "Down", "Tab", "2", "Tab", "3", "Tab", "2")
        second = [("due", 3, 0), ("città", 5, 4), ("fine", 5, 59)]
        pages = self.paper(DRAFT)
        self.assertEqual(len(pages), 4)
        for words, expected in zip(pages, [second, [("tre", 3, 0)]] * 2):
            self.assert_page(words, expected)
        self.assertEqual(self.cable.read_some(), b"", "an answer while the preview is open")

        preview.close()
        self.assertEqual([self.device.answer(), self.device.answer()], [REFUSED, ACCEPTED])
        self.device.settle()
        self.assertEqual(self.contents(), {"LATER": File().stored()})
        self.assertFalse(LASER.output(self.desktop).exists())
        self.wait_for_log_line("Printing...")
        self.assertEqual(self.server.escape(), 0)

    def test_no_line_is_lost_at_the_foot_or_to_a_change_of_folder(self):
        self.device.print(*(f"r{number}" for number in range(64)))
        self.assertEqual(self.device.save("SUB/", FOLDER), ACCEPTED)
        self.assertEqual(self.device.load("SUB/"), FOLDER)
        self.device.print(*[""] * 70, " ", FORM_FEED, "ultima", END_OF_JOB)
        full, overflow, last = self.print_all()
        self.assert_page(full, [(f"r{number}", 3 + number, 0) for number in range(63)])
        self.assert_page(overflow, [("r63", 3, 0)])
        self.assert_page(last, [("ultima", 3, 0)])
        self.assertEqual(self.contents(), {"SUB": None})

    def test_a_page_that_cannot_be_kept_is_reported_and_the_rest_is_printed(self):
        self.device.print("prima", END_OF_JOB)
        self.print_all()
        folder = self.own_folder()
        (folder / "\x7f1.WMF").mkdir()
        self.addCleanup((folder / "\x7f1.WMF").rmdir)
        self.device.print("persa")
        box = wait_until(lambda: self.probe("box"), "the message")
        self.assertIn("Impossibile conservare una pagina nella cartella ", box)
        self.assertIn(f"\\{folder.name}\\.", box)
        with self.server.holding("Return", "^Attenzione$"):
            self.device.print(FORM_FEED, "salva", END_OF_JOB)
        Preview(self.server).print()
        self.assert_page(self.paper(LASER)[-1], [("salva", 3, 0)])
        self.assertIsNone(self.probe("box"))

    def test_annulla_drops_the_rest_of_a_job_but_nothing_of_the_next(self):
        self.device.print("uno", FORM_FEED, FORM_FEED, "tre")
        self.device.settle()
        self.assertIsNotNone(self.probe("cancel"))
        self.device.print("persa", FORM_FEED, *["persa"] * 70, END_OF_JOB)
        first, empty, last = self.print_all()
        self.assertEqual(empty, [])
        self.assert_page(first, [("uno", 3, 0)])
        self.assert_page(last, [("tre", 3, 0)])
        self.device.print("nuovo", END_OF_JOB)
        (only,) = self.print_all()
        self.assert_page(only, [("nuovo", 3, 0)])

    def test_esc_drops_an_open_job_and_ends_the_program(self):
        self.device.print(FORM_FEED, END_OF_JOB)  # with no job to act on
        self.device.settle()
        self.assertEqual(self.contents(), {})
        self.device.print("uno", FORM_FEED, "due")
        self.device.settle()
        folder = self.own_folder()
        self.assertEqual(len(list(folder.glob("\x7f*.WMF"))), 2)
        with self.server.holding("Escape", PREVIEW):
            self.assertEqual(self.server.exit_code(), 0)
        self.assertEqual(self.contents(), {})
        self.assertFalse(folder.exists(), "what the server kept for itself is left behind")

    def test_jobs_leave_no_objects_behind(self):
        def after_a_job():
            self.device.print("uno", FORM_FEED, "due", END_OF_JOB)
            self.print_all()
            self.server.window()
            return self.server.objects()

        # The count steps up once or twice in a run as Wine fills caches of its own, even without
        # the print dialog; what a job leaks would add to it at every job.
        counts = [after_a_job() for _ in range(8)]
        steps = zip(counts[1:], counts)
        rises = sum(any(now > before for now, before in zip(*step)) for step in steps)
        self.assertLessEqual(rises, 2, counts)


class WithoutAPrinter(ServerTest):
    def test_each_job_says_so_once_and_the_server_goes_on(self):
        for _ in range(2):
            self.device.print("uno")
            box = wait_until(lambda: self.probe("box"), "the message")
            self.assertEqual(box, "Attenzione\nImpossibile trovare la stampante .")
            with self.server.holding("Return", "^Attenzione$"):
                self.device.print("due", FORM_FEED, "tre", END_OF_JOB)
            self.device.settle()
        self.assertEqual(self.contents(), {})


if __name__ == "__main__":
    unittest.main()
