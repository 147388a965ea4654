#!/usr/bin/env python3
"""Plays the Windows build as a Windows player would get it: the zip unpacked
into a folder of its own, quillmoor.exe started from there under wine in a real
X server (Xvfb), driven by real input events (xdotool) and judged from
screenshots, with the same checks as the desktop's end-to-end test
(tests/e2e/e2e_test.py): the title fills the screen, Space leads to the meadow,
holding the button plants, Escape ends the game with status 0, and nothing is
written beside the exe.

usage: windows_test.py --zip ZIP --prefix WINEPREFIX --assets DIR --artifacts DIR
                       [--screenshot PNG]
"""
import argparse
import array
import math
import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "e2e"))
import e2e_test as e2e  # noqa: E402  (the screenshots, the scenes and the checks)

check = e2e.check


class WineGame(e2e.Game):
    """The game in wine: the exe run by `wine` with its own prefix and no debug chatter."""

    def __init__(self, args):
        # The sound goes to a file by SDL's disk driver, as in the desktop's test: the
        # machine's own sound devices play no part.
        super().__init__(args, 1024, 768, "wine")

    def env(self):
        env = super().env()
        env.update({"WINEPREFIX": self.args.prefix, "WINEDEBUG": "-all",
                    # Set to anything, it makes the game say which back end it chose.
                    "QUILLMOOR_RENDERER": "auto"})
        return env

    def command(self):
        return ["wine", self.args.game]

    def window_ready(self):
        """Wine leaves the X focus with the pointer (Xvfb has no window manager to give it
        to the window), so keys reach the full-screen window under the pointer: a visible
        window of the game's is enough."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Quillmoor"],
                               env=self.env(), capture_output=True, text=True)
        return found.returncode == 0 and found.stdout.strip() != ""

    def wine(self, *words):
        subprocess.run(list(words), env=self.env(), check=True, stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)

    def prepare_prefix(self):
        """Creates (or brings up to date) the prefix, then ends its wineserver: a server left
        from wineboot makes the game's window fail to open."""
        t0 = time.monotonic()
        self.wine("wineboot", "-i")
        self.wine("wineserver", "-k")
        print(f"      wine prefix ready in {time.monotonic() - t0:.1f} s", flush=True)

    def stop(self):
        super().stop()
        subprocess.run(["wineserver", "-k"], env=self.env(), stderr=subprocess.DEVNULL)


def rms(path):
    """The loudness of a recording of 16-bit samples, 1.0 at full scale."""
    try:
        samples = array.array("h", open(path, "rb").read())
    except OSError:
        return 0.0
    if not samples:
        return 0.0
    return math.sqrt(sum(v * v for v in samples) / len(samples)) / 32768


def listing(folder):
    """Every file and folder under `folder`, with the files' sizes."""
    found = []
    for here, dirs, files in os.walk(folder):
        for name in dirs + files:
            path = os.path.join(here, name)
            size = os.path.getsize(path) if os.path.isfile(path) else None
            found.append((os.path.relpath(path, folder), size))
    return sorted(found, key=str)


def unpack(zip_path, into):
    """Unpacks the zip as a player would and checks what it holds; gives the exe's path."""
    with zipfile.ZipFile(zip_path) as archive:
        names = archive.namelist()
        archive.extractall(into)
    folder = names[0].split("/")[0] if names else ""
    wanted = sorted(f"{folder}/{name}" for name in
                    ("LICENSE-ART.txt", "LICENSE.txt", "README.txt", "quillmoor.exe"))
    check(names == wanted, f"the zip holds the exe, the README and the licences in one folder ({names})")
    readme = os.path.join(into, folder, "README.txt")
    text = open(readme, encoding="utf-8").read() if os.path.exists(readme) else ""
    check(all(word in text for word in ("Escape", "Arrow keys", "Left button", "quillmoor.exe")),
          "the README names the controls and the program")
    exe = os.path.join(into, folder, "quillmoor.exe")
    os.chmod(exe, 0o755)
    return exe


def play(args):
    game = WineGame(args)
    folder = os.path.dirname(args.game)
    before = listing(folder)
    try:
        game.start_x()
        game.prepare_prefix()

        # The title: title.png at 4x fills the screen.
        e2e.check_started(game)
        shots = []

        def title_shown():
            shots.append(game.shot("title"))
            return e2e.title_matches_picture(game, shots[-1]) > 0.98

        shown = e2e.poll(title_shown, 60)
        to_title = time.monotonic() - game.started
        match = e2e.title_matches_picture(game, shots[-1])
        check(shown, f"the title fills the screen ({match:.3f} of pixels match title.png)")
        print(f"      the window open {game.window_at - game.started:.1f} s and the title on screen "
              f"{to_title:.1f} s after wine was started", flush=True)

        # Space: the fade, then the meadow with the cloud over the centre.
        game.xdo("mousemove", "512", "384")
        game.xdo("key", "space")
        left = e2e.poll(lambda: e2e.title_matches_picture(game, game.shot("fade-done")) < 0.5, 20)
        check(left, "Space leaves the title")
        meadow = e2e.meadow_once_cloud_settles(game, "meadow", timeout=60)
        e2e.meadow_checks(game, meadow)

        # Holding the button rains flowers into the ground below the cloud.
        before_flowers = len(e2e.flowers_below_centre(meadow))
        game.xdo("mousedown", "1")
        time.sleep(1.5)
        game.xdo("mouseup", "1")
        shots = []

        def flowers_grown():
            shots.append(game.shot("planted"))
            return len(e2e.flowers_below_centre(shots[-1])) > before_flowers + 40

        e2e.poll(flowers_grown, 30)
        after_flowers = len(e2e.flowers_below_centre(shots[-1]))
        check(after_flowers > before_flowers + 40,
              f"holding the button plants flowers below the cloud ({before_flowers} -> {after_flowers} samples)")
        if args.screenshot:
            subprocess.run(["convert", os.path.join(args.artifacts, "wine-planted.ppm"), args.screenshot],
                           check=True)

        # Escape: the game ends, and wine with it, with the game's status.
        game.xdo("key", "Escape")
        try:
            code = game.proc.wait(timeout=20)
        except subprocess.TimeoutExpired:
            code = None
        check(code == 0, f"Escape ends the game with status 0 ({code})")
        said = game.output() if code is not None else []
        for line in said:
            print("      the game said:", line)
        chosen = [line for line in said if line.startswith("quillmoor: drawing on the ")]
        check(len(chosen) == 1, f"the game says which back end it chose ({chosen})")
        loudness = rms(game.recording())
        check(loudness > 0.005, f"the music plays: the recording is not silent (RMS {loudness:.4f})")
    finally:
        game.stop()
    after = listing(folder)
    check(after == before, f"nothing is written beside the exe ({sorted(set(after) - set(before))})")


def main():
    parser = argparse.ArgumentParser()
    for name in ("zip", "prefix", "assets", "artifacts"):
        parser.add_argument("--" + name, required=True)
    parser.add_argument("--screenshot", help="where to keep a screenshot of the meadow under wine")
    args = parser.parse_args()
    for name in ("zip", "prefix", "assets", "artifacts"):
        setattr(args, name, os.path.abspath(getattr(args, name)))
    if args.screenshot:
        args.screenshot = os.path.abspath(args.screenshot)
    os.makedirs(args.artifacts, exist_ok=True)
    for tool in ("wine", "wineboot", "wineserver", "Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print(f"windows_test: {tool} is not installed", file=sys.stderr)
            return 1
    with tempfile.TemporaryDirectory() as player:
        args.game = unpack(args.zip, player)
        args.workdir = os.path.dirname(args.game)  # started from its own folder, as by a double-click
        play(args)
    print(f"{len(e2e.failures)} failure(s); screenshots in {args.artifacts}")
    return 1 if e2e.failures else 0


if __name__ == "__main__":
    sys.exit(main())
