"""The server under stress, at random from a seed.

`make test` runs this briefly. `make soak` sets SOAK=long; SEED=n repeats or varies a run.
"""

import ctypes
import fnmatch
import os
import random
import threading
import time
import unittest
from pathlib import Path

from fixture import DesktopTest
from rig.cable import Cable
from rig.desktop import wait_until
from rig.device import ACCEPTED, FOLDER, REFUSED, Device, File
from rig.server import Server

LONG = os.environ.get("SOAK") == "long"
SEED = int(os.environ.get("SEED") or 1)
COMMANDS, NOISE_BYTES, KILLS = (20_000, 1 << 20, 200) if LONG else (1000, 1 << 15, 8)

_libc = ctypes.CDLL(None, use_errno=True)


def enter_private_mount_space():
    """Lets this process mount file systems that only it and its children see, if it may."""
    new_user_space, new_mount_space = 0x10000000, 0x20000
    user, group = os.getuid(), os.getgid()
    if _libc.unshare(new_user_space | new_mount_space) != 0:
        return
    Path("/proc/self/setgroups").write_text("deny")
    Path("/proc/self/uid_map").write_text(f"{user} {user} 1")
    Path("/proc/self/gid_map").write_text(f"{group} {group} 1")


def random_file(chance, sizes=(0, 1, 30, 30, 30, 1000, 2047, 2048, 7000)):
    size = 65535 if chance.random() < 0.01 else chance.choice(sizes)
    param2 = chance.choice((0, chance.randrange(65536)))
    type, param1 = chance.choice((0, 3, 255)), chance.randrange(65536)
    return File(chance.randbytes(size), type, param1, param2)


class Model:
    """What the disk should hold, and what each command should answer."""

    def __init__(self):
        self.items = {}  # by path, as a tuple: a File, FOLDER, or the bytes of any other file
        self.here = ()

    def path(self, name):
        return self.here + tuple(name.upper().rstrip("/").split("/"))

    def is_folder(self, path):
        return path == () or self.items.get(path) is FOLDER

    def is_stored(self, path):
        return isinstance(self.items.get(path), File) and not self.is_folder(path)

    def matching(self, pattern):
        *folder, mask = self.path(pattern)
        return [p for p in self.items if list(p[:-1]) == folder and fnmatch.fnmatch(p[-1], mask)]

    def save(self, name, file):
        path = self.path(name)
        if path in self.items or not self.is_folder(path[:-1]):
            return REFUSED
        self.items[path] = file
        return ACCEPTED

    def load(self, name):
        path = self.here[:-1] if name == "../" else self.path(name)
        if name.endswith("/") and self.is_folder(path):
            self.here = path
            return FOLDER
        return self.items[path] if self.is_stored(path) and not name.endswith("/") else REFUSED

    def erase(self, pattern):
        if pattern.endswith("/"):
            if not self.is_folder(self.path(pattern)) or self.matching(pattern + "*"):
                return REFUSED
            del self.items[self.path(pattern)]
            return ACCEPTED
        files = [path for path in self.matching(pattern) if not self.is_folder(path)]
        for path in filter(self.is_stored, files):
            del self.items[path]
        return ACCEPTED if files else REFUSED

    def entries(self, pattern):
        records = (self.record(path[-1], self.items[path]) for path in self.matching(pattern))
        return sorted(filter(None, records))

    @staticmethod
    def record(name, item):
        if item is FOLDER:
            return f"{name:10} DIR"
        if not isinstance(item, File):
            return None
        if item.type == 0:
            return f"{name:11}BAS" + (f" LINE {item.param2}" if item.param2 else "")
        text = f"{name:11}CDE {item.param1},{len(item.data)}"
        return text + (f",{item.param2}" if item.param2 else "")

    def contents(self):
        def on_disk(item):
            return None if item is FOLDER else item.stored() if isinstance(item, File) else item

        return {"/".join(path): on_disk(item) for path, item in self.items.items()}


def confined_noise(chance, count):
    """Noise that is rich in commands, yet cannot name anything outside the current folder.

    It holds no backslash or colon, and a slash only after a letter and at the end of a name. It
    holds no print command either, since a preview waits for a user.
    """
    anything = [bytes([byte]) for byte in range(256) if byte not in b"/\\:P"]
    telling = [b"S", b"L", b"E", b"C", b"\r", b"\r", b"\0", b"*", b"?", b".", b"A", b"B", b"A/\r"]
    telling += [b"S" + File(bytes(size)).fields() for size in (0, 1, 1, 40)]
    noise = bytearray()
    while len(noise) < count:
        noise += chance.choice(telling if chance.random() < 0.6 else anything)
    return noise


class Soak(DesktopTest):
    def setUp(self):
        super().setUp()
        self.chance = random.Random(SEED)

    def random_command(self, model):
        """Gives one command to the server and to the model, and compares their answers."""
        pick = self.chance.choice
        folder = pick(("DA/", "DB/")) if len(model.here) < 3 else "../"
        prefix = pick(("", "", "DA/", "DB/"))
        name = prefix + pick("abcD") + pick("A123")
        pattern = prefix + pick(("*", "A*", "B?", "C*", "D?", "?1"))
        choices = [
            *[("save", name, random_file(self.chance))] * 4,
            *[("load", name)] * 3,
            ("save", pick(("DA/", "DB/")), FOLDER),
            ("load", pick((folder, "../"))),
            ("erase", pick((name, name, pattern))),
            ("erase", pick(("DA/", "DB/"))),
            ("catalogue", pattern),
        ]
        command, *arguments = pick(choices)
        answer = getattr(self.device, command)(*arguments)
        if command == "catalogue":
            self.assertEqual(answer.entries, model.entries(*arguments), arguments[0])
        else:
            self.assertEqual(answer, getattr(model, command)(*arguments), (command, arguments[0]))

    def settled_log_size(self, commands):
        wait_until(lambda: len(self.server.log()) == 2 * commands + 1, "the whole log")
        return sum(len(line) + 2 for line in self.server.log())

    def test_mixed_commands_agree_with_a_model_and_nothing_leaks(self):
        model = Model()
        model.items["A1",] = self.put("A1", b"not a stored file").read_bytes()
        self.start_server()
        rounds, readings = 10, []
        for done in range(1, rounds + 1):
            for _ in range(COMMANDS // rounds):
                self.random_command(model)
            self.device.settle()
            self.assertEqual(self.contents(), model.contents())
            log_size = self.settled_log_size(done * (COMMANDS // rounds + 1))
            readings.append((self.server.objects(), self.server.memory(), log_size))

        objects, memory, log_size = readings[1]  # once everything has been used
        last_objects, last_memory, last_log = readings[-1]
        print(f"\nhandles and GDI objects: {objects}, then {last_objects}; ", end="")
        print(f"{last_memory - memory} more bytes of memory for {last_log - log_size} more of log")
        self.assertGreater(min(objects), 0, "the probe counts nothing")
        self.assertEqual(last_objects, objects)
        # The edit window keeps the text once more, in UTF-16, and a record for every line.
        self.assertLess(last_memory - memory, 10 * (last_log - log_size) + (2 << 20))

    def test_after_noise_the_server_falls_back_into_step(self):
        self.put("OUTSIDE", File(b"not for the noise").stored())
        self.put("Scratch/TEXT", b"not a stored file")
        self.start_server()
        self.device.load("Scratch/")
        before = self.contents()

        # Carriage returns end any name, fill any save and answer any record, and are no command.
        noise = confined_noise(self.chance, NOISE_BYTES) + b"\r" * 70_000
        beacon = File(self.chance.randbytes(16))
        noise += b"S" + beacon.fields() + b"D:\\BEACON\r" + beacon.data + b"LD:\\BEACON\r"
        sender = threading.Thread(target=self.cable.write, args=(noise, 200))
        sender.start()
        heard = b""
        while not heard.endswith(beacon.data):
            heard = heard[-100:] + self.cable.read(1) + self.cable.read_some()
        sender.join()

        self.assertEqual(self.device.load("D:\\BEACON"), beacon)
        after = self.contents()
        self.assertLessEqual(before.items(), after.items())
        made = after.keys() - before.keys()
        self.assertEqual({name for name in made if not name.startswith("Scratch/")}, {"BEACON"})
        self.assertGreater(len(made), 1, "the noise never got a save through")

    def test_a_kill_at_any_moment_of_a_save_leaves_the_whole_file_or_none(self):
        saved, longest_delay = {"Sub": None}, 0.01
        (self.disk / "Sub").mkdir()
        for number in range(KILLS):
            name = self.chance.choice(("", "Sub/")) + f"F{number}"
            file = random_file(self.chance, [9000])
            self.cable = self.enterContext(Cable(self.desktop))
            self.device = Device(self.cable)
            with Server(self.desktop, self.disk, self.cable):
                self.assertEqual(self.device.save(name, file), ACCEPTED)
                time.sleep(self.chance.uniform(0, longest_delay))
            self.cable.pull()
            found = self.contents(temporary=False)  # which the system may be removing just now
            if name in found:
                saved[name] = file.stored()
            self.assertEqual(found, saved)
            # Keeps the kills around the moment at which the file is written and named.
            longest_delay = min(1, longest_delay * (0.8 if name in found else 1.25))
        print(f"\n{len(saved) - 1} of {KILLS} killed saves were whole, the others left no file")

    def test_a_full_disk_refuses_or_logs_and_serves_again_once_there_is_room(self):
        if _libc.mount(b"none", bytes(self.disk), b"tmpfs", 0, b"size=256k") != 0:
            self.skipTest("this user may not mount a small file system")
        self.addCleanup(_libc.umount2, bytes(self.disk), 2)  # detached, even if still in use
        self.start_server()

        files = {f"F{number}": random_file(self.chance, (100, 9000, 40000)) for number in range(60)}
        accepted = {name for name in files if self.device.save(name, files[name]) == ACCEPTED}
        self.device.settle()
        kept = self.contents()
        print(f"\n{len(files) - len(accepted)} saves refused, {len(accepted) - len(kept)} logged")
        self.assertLess(len(kept), len(files), "the disk never filled")
        self.assertEqual(kept, {name: files[name].stored() for name in kept})
        for name in accepted - kept.keys():
            self.assertRegex(self.wait_for_log_line(f"Cannot save D:\\{name}: "), r"\(112\)$")

        self.assertEqual(self.device.erase("*"), ACCEPTED)
        self.assertEqual(self.device.save("AGAIN", files["F0"]), ACCEPTED)
        self.assertEqual(self.device.load("AGAIN"), files["F0"])


if __name__ == "__main__":
    print(f"seed {SEED}")
    enter_private_mount_space()
    unittest.main(verbosity=2)
