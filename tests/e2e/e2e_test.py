#!/usr/bin/env python3
"""Plays the real game as a player would: a real X server (Xvfb), real input
events (xdotool), screenshots (ImageMagick's import) and the mixed sound as
SDL's disk audio driver writes it. Checks what a player sees and hears.

usage: e2e_test.py --game BIN --probe AUDIO_PROBE --assets DIR --artifacts DIR
"""
import argparse
import json
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

SKY = (100, 200, 255)
GROUND = (240, 60, 150)
WHITE = (255, 255, 255)
CANVAS_W, CANVAS_H = 1024, 768

failures = []


def check(condition, message):
    print(("ok    " if condition else "FAIL  ") + message, flush=True)
    if not condition:
        failures.append(message)


# --- screenshots -----------------------------------------------------------------------------

class Shot:
    """A screenshot as RGB bytes, read through the letterboxed canvas's mapping."""

    def __init__(self, path, screen_w, screen_h):
        with open(path, "rb") as f:
            data = f.read()
        # Binary PPM: "P6\n<w> <h>\n<max>\n" then RGB bytes.
        parts = data.split(maxsplit=4)
        assert parts[0] == b"P6", path
        self.w, self.h = int(parts[1]), int(parts[2])
        self.rgb = parts[4]
        scale = min(screen_w / CANVAS_W, screen_h / CANVAS_H)
        self.scale = scale
        self.left = (screen_w - CANVAS_W * scale) / 2
        self.top = (screen_h - CANVAS_H * scale) / 2

    def screen_pixel(self, x, y):
        i = (y * self.w + x) * 3
        return tuple(self.rgb[i:i + 3])

    def pixel(self, cx, cy):
        """The pixel showing canvas pixel (cx, cy): sampled at its centre."""
        x = int(self.left + (cx + 0.5) * self.scale)
        y = int(self.top + (cy + 0.5) * self.scale)
        return self.screen_pixel(x, y)

    def region(self, x0, y0, x1, y1, step=2):
        for cy in range(y0, y1, step):
            for cx in range(x0, x1, step):
                yield cx, cy, self.pixel(cx, cy)


def fraction(shot, box, colour, step=4):
    pixels = [p for _, _, p in shot.region(*box, step=step)]
    return sum(1 for p in pixels if p == colour) / max(1, len(pixels))


def not_ground(shot, box, step=2):
    return [(x, y) for x, y, p in shot.region(*box, step=step) if p != GROUND]


def poll(what, deadline_s, interval=0.25):
    """Calls what() until it gives something true or the deadline passes; gives its last answer."""
    deadline = time.monotonic() + deadline_s
    while True:
        answer = what()
        if answer or time.monotonic() > deadline:
            return answer
        time.sleep(interval)


class Game:
    def __init__(self, args, screen_w, screen_h, tag, audio=None):
        self.args, self.w, self.h, self.tag = args, screen_w, screen_h, tag
        self.display = None
        self.xvfb = None
        self.proc = None
        self.started = None
        self.window_at = None  # when the window was first seen, on the monotonic clock
        # The game's sound goes to a named file by SDL's disk driver unless told otherwise.
        self.audio = audio or {"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": self.recording()}

    def recording(self):
        return os.path.join(self.args.artifacts, f"audio-{self.tag}.raw")

    def recorded_seconds(self):
        """How far the recording has got: a position on its own timeline (16-bit stereo, 44100 Hz)."""
        try:
            return os.path.getsize(self.recording()) / 4 / 44100
        except OSError:
            return 0.0

    def env(self):
        env = dict(os.environ)
        for var in ("SDL_VIDEODRIVER", "SDL_AUDIODRIVER", "SDL_DISKAUDIOFILE", "AUDIODEV"):
            env.pop(var, None)
        env["DISPLAY"] = self.display
        env.update(self.audio)
        return env

    def command(self):
        """How the game is started (the Windows test starts it through wine)."""
        return [self.args.game]

    def start_x(self):
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", f"{self.w}x{self.h}x24",
             "-nolisten", "tcp"], pass_fds=(write_fd,), stderr=subprocess.DEVNULL)
        os.close(write_fd)
        with os.fdopen(read_fd) as f:
            self.display = ":" + f.readline().strip()

    def launch(self):
        self.started = time.monotonic()
        # Run in a folder of its own: the game must leave nothing behind there.
        self.proc = subprocess.Popen(self.command(), env=self.env(), cwd=self.args.workdir,
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE)

        poll(lambda: self.window_ready() or self.proc.poll() is not None, 30, interval=0.05)
        self.window_at = time.monotonic()
        return self.proc.poll() is None

    def window_ready(self):
        """The window is there for the player once it is on the screen with the keyboard's
        focus: keys typed before reach no window of the game's (SDL may map it twice on its
        way to full screen)."""
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Quillmoor"],
                               env=self.env(), capture_output=True, text=True)
        focus = subprocess.run(["xdotool", "getwindowfocus"], env=self.env(), capture_output=True,
                               text=True)
        return focus.stdout.strip() in found.stdout.split() and found.returncode == 0

    def output(self):
        """Everything the game printed, once it has ended."""
        out, err = self.proc.communicate(timeout=10)
        return (out + err).decode(errors="replace").strip().splitlines()

    def xdo(self, *words):
        subprocess.run(["xdotool", *words], env=self.env(), check=True)

    def shot(self, name):
        ppm = os.path.join(self.args.artifacts, f"{self.tag}-{name}.ppm")
        subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:" + ppm], env=self.env(),
                       check=True)
        subprocess.run(["convert", ppm, os.path.join(self.args.artifacts, f"{self.tag}-{name}.png")],
                       check=True)
        return Shot(ppm, self.w, self.h)

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.kill()
            self.proc.wait()
        if self.xvfb:
            self.xvfb.terminate()
            self.xvfb.wait()


# --- the scenes --------------------------------------------------------------------------------

def title_matches_picture(game, shot):
    """The title fills the canvas: it is title.png at 4x, so no white background shows."""
    expected = os.path.join(game.args.artifacts, "title-expected.ppm")
    subprocess.run(["convert", os.path.join(game.args.assets, "title.png"), "-sample", "400%",
                    "-depth", "8", "ppm:" + expected], check=True)
    want = Shot(expected, CANVAS_W, CANVAS_H)
    same = total = 0
    for cy in range(0, CANVAS_H, 3):
        for cx in range(0, CANVAS_W, 3):
            total += 1
            same += shot.pixel(cx, cy) == want.pixel(cx, cy)
    return same / total


CLOUD_SETTLED = 300  # white samples where the cloud hangs once it has reached the pointer


def cloud_at_centre(shot):
    """White samples where the cloud settles with the pointer at the centre: 500 units ahead."""
    return sum(1 for _, _, p in shot.region(440, 260, 584, 410, step=2) if p == WHITE)


def meadow_once_cloud_settles(game, name, timeout=40.0):
    """The meadow as soon as the cloud has flown to the pointer (a few seconds from
    anywhere in the meadow at 60 frames a second; longer on a slow machine)."""
    deadline = time.monotonic() + timeout
    settled = 0  # in a row: a cloud only passing through is not yet there
    while True:
        shot = game.shot(name)
        settled = settled + 1 if cloud_at_centre(shot) > CLOUD_SETTLED else 0
        if settled == 2 or time.monotonic() > deadline:
            return shot
        time.sleep(0.5)


def meadow_checks(game, shot):
    top = (0, 0, CANVAS_W, CANVAS_H // 2)
    bottom = (0, CANVAS_H // 2, CANVAS_W, CANVAS_H)
    check(fraction(shot, top, SKY) > 0.6, f"{game.tag}: the top half is mostly sky (100, 200, 255)")
    check(fraction(shot, top, GROUND) == 0, f"{game.tag}: no ground colour in the top half")
    check(fraction(shot, bottom, GROUND) > 0.6, f"{game.tag}: the bottom half is mostly ground (240, 60, 150)")
    check(fraction(shot, bottom, SKY) < 0.002, f"{game.tag}: no sky colour in the bottom half")
    drawn = len(not_ground(shot, bottom, step=2)) + sum(
        1 for _, _, p in shot.region(*top, step=2) if p != SKY)
    check(drawn > 200, f"{game.tag}: bees and the cloud are drawn ({drawn} sampled pixels)")
    # With the pointer at the centre the cloud settles 500 units ahead of the camera: around (512, 256..410).
    cloud = cloud_at_centre(shot)
    check(cloud > CLOUD_SETTLED, f"{game.tag}: the white cloud hovers above the centre ({cloud} white samples)")


def centroid_x(points):
    return sum(x for x, _ in points) / len(points) if points else None


def check_started(game):
    """Launches the game; a game that ends at once says why in the check's line.
    On this shared machine a fresh X server now and then refuses the game's first
    connection ("no display found"): that one case gets one more X server."""
    started = game.launch()
    why = "" if started else f" (exit {game.proc.returncode}: {game.output()})"
    if not started and "no display found" in why:
        print(f"      {game.tag}: the X server refused the game{why}; once more on a fresh one")
        game.stop()
        game.start_x()
        started = game.launch()
        why = "" if started else f" (exit {game.proc.returncode}: {game.output()})"
    check(started, f"{game.tag}: the game starts and opens its window{why}")


def open_on_title(game, least_match):
    """Starts the X server and the game, and checks that the title comes to fill the canvas."""
    game.start_x()
    check_started(game)
    shots = []

    def title_shown():
        shots.append(game.shot("title"))
        return title_matches_picture(game, shots[-1]) > least_match

    poll(title_shown, 30)
    match = title_matches_picture(game, shots[-1])
    check(match > least_match, f"{game.tag}: the title fills the canvas ({match:.3f} of pixels match title.png)")
    return shots[-1]


def flowers_below_centre(shot):
    return not_ground(shot, (430, 415, 594, 463))  # where flowers under the settled cloud stand


def play_full(args):
    game = Game(args, 1024, 768, "1024x768")
    try:
        open_on_title(game, 0.98)
        space_heard_by = game.recorded_seconds()
        game.xdo("key", "space")
        left = poll(lambda: title_matches_picture(game, game.shot("fade-done")) < 0.5, 15)
        check(left, "Space leaves the title")
        meadow = meadow_once_cloud_settles(game, "meadow")
        meadow_checks(game, meadow)

        before = len(flowers_below_centre(meadow))
        game.xdo("mousemove", "512", "384")
        planted_from = game.recorded_seconds()
        game.xdo("mousedown", "1")
        pressed = time.monotonic()
        # How far the recording had got once the screen showed the planting: the chime,
        # started in that frame, lies before it (give or take the mixer's buffer).
        planting_shown_by = [None]
        shots = []

        def flowers_grown():
            shots.append(game.shot("planted"))
            count = len(flowers_below_centre(shots[-1]))
            if count > before and planting_shown_by[0] is None:
                planting_shown_by[0] = game.recorded_seconds()
            return count > before + 40

        # A player's press of 1.5 s: shorter than the 1970 ms between chimes, so one chime rings.
        while time.monotonic() - pressed < 1.5 and planting_shown_by[0] is None:
            flowers_grown()
        time.sleep(max(0.0, pressed + 1.5 - time.monotonic()))
        game.xdo("mouseup", "1")
        poll(flowers_grown, 20)
        flowers = flowers_below_centre(shots[-1])
        check(len(flowers) > before + 40,
              f"holding the button plants flowers just below the centre ({before} -> {len(flowers)} samples)")

        # The view pans while the arrow is held: hold it until the flowers have slid across.
        game.xdo("keydown", "Left")
        shift = [0.0]

        def slid():
            moved = not_ground(game.shot("panned-left"), (0, 415, CANVAS_W, 463))
            shift[0] = (centroid_x(moved) or 0) - (centroid_x(flowers) or 0)
            return shift[0] > 40

        poll(slid, 15)
        game.xdo("keyup", "Left")
        check(shift[0] > 40, f"the left arrow pans the view left: the flowers slide right ({shift[0]:.0f} px)")

        game.xdo("key", "Escape")
        t0 = time.monotonic()
        try:
            code = game.proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            code = None
        took = time.monotonic() - t0
        # Well under a second on a quiet machine; the bound leaves room for a busy one.
        check(code == 0 and took < 2.0, f"Escape ends the game with status 0 at once ({code}, {took:.2f} s)")
        check_audio(args, game, space_heard_by, planted_from, planting_shown_by[0])
    finally:
        game.stop()


def check_audio(args, game, space_heard_by, planted_from, planting_shown_by):
    """Judges the sound on the recording's own timeline: positions in it were noted as the
    Space went down, as the button went down and once the screen showed the planting, so
    a mixer or a game that falls behind the wall clock on a busy machine moves them alike."""
    slack = 0.1  # the mixer's buffer and the file's: what is mixed reaches the file a little later
    out = subprocess.run([args.probe, game.recording(), args.assets, f"{planted_from - slack:.3f}"],
                         capture_output=True, text=True)
    check(out.returncode == 0, f"the audio probe reads the recording ({out.stderr.strip()})")
    if out.returncode != 0:
        return
    heard = json.loads(out.stdout)
    shown = f"{planting_shown_by:.2f}" if planting_shown_by is not None else "never"
    print("      audio:", out.stdout.strip(), f"(Space by {space_heard_by:.2f} s; button down from "
          f"{planted_from:.2f} s; planting shown by {shown} s of the recording)")
    check(heard["rms"] > 0.005, "the recording is not silent")
    check(heard["music_match"] > 0.9 and heard["music_at"] < space_heard_by,
          "the music plays from the start, before the title is left")
    check(heard["chime_match"] > 0.5, "the chime is heard after the press")
    check(planting_shown_by is not None and heard["music_at"] < heard["chime_at"] < planting_shown_by + slack,
          f"the chime rings with the first planting: at {heard['chime_at']:.2f} s of the recording, "
          f"between the press ({planted_from:.2f} s) and the planting on the screen ({shown} s)")


def window_size(game):
    """The game's window's size on the X screen, as (width, height); None if not found."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Quillmoor"], env=game.env(),
                         capture_output=True, text=True).stdout.split()
    if not ids:
        return None
    info = subprocess.run(["xwininfo", "-id", ids[0]], env=game.env(), capture_output=True, text=True).stdout
    size = {}
    for line in info.splitlines():
        key, _, value = line.strip().partition(":")
        if key in ("Width", "Height"):
            size[key] = int(value)
    return (size.get("Width"), size.get("Height"))


def switch_window_modes(game):
    """Alt+Enter leaves full screen for a window and a second one returns; the title stays."""
    full = window_size(game)
    check(full == (game.w, game.h), f"{game.tag}: the window covers the screen ({full})")
    game.xdo("key", "alt+Return")
    windowed = poll(lambda: (lambda size: size if size and size != full else None)(window_size(game)), 10)
    check(bool(windowed) and windowed[0] < game.w and windowed[1] < game.h,
          f"{game.tag}: Alt+Enter leaves full screen for a window ({full} -> {windowed})")
    game.xdo("key", "alt+Return")
    back = poll(lambda: window_size(game) == full, 10)
    check(back, f"{game.tag}: a second Alt+Enter returns to full screen ({window_size(game)})")
    match = poll(lambda: title_matches_picture(game, game.shot("title-after-alt-enter")) > 0.95, 10)
    check(match, f"{game.tag}: Alt+Enter is no Enter: the title stays, filling the screen again")


def play_letterboxed(args):
    game = Game(args, 1920, 1080, "1920x1080")
    try:
        title = open_on_title(game, 0.95)
        bars = [title.screen_pixel(x, y) for x in (5, 100, 1815, 1914) for y in (5, 540, 1074)]
        check(all(p == (0, 0, 0) for p in bars), "1920x1080: the bars beside the canvas are black")
        switch_window_modes(game)
        game.xdo("key", "space")
        meadow_checks(game, meadow_once_cloud_settles(game, "meadow"))
        game.proc.send_signal(signal.SIGTERM)
        t0 = time.monotonic()
        try:
            game.proc.wait(timeout=5)  # at once on a quiet machine; a busy one may take seconds
            ended = True
        except subprocess.TimeoutExpired:
            ended = False
        check(ended, f"SIGTERM ends the game promptly ({time.monotonic() - t0:.2f} s)")
    finally:
        game.stop()


def play_early_start_without_sound(args):
    """Space 0.3 s after the window appears, while it is still black; and a sound device
    that will not open: the game says so in one line and plays on."""
    game = Game(args, 1024, 768, "early-space",
                audio={"SDL_AUDIODRIVER": "alsa", "AUDIODEV": "quillmoor-no-such-device"})
    try:
        game.start_x()
        check_started(game)
        time.sleep(max(0.0, game.window_at + 0.3 - time.monotonic()))
        game.xdo("key", "space")
        in_meadow = poll(lambda: fraction(game.shot("meadow"), (0, 0, CANVAS_W, CANVAS_H // 2), SKY) > 0.6, 30)
        check(in_meadow, "a Space pressed 0.3 s after the window appears leaves the title")
        game.xdo("key", "Escape")
        try:
            code = game.proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            game.proc.kill()
            code = None
        lines = game.output()
        check(code == 0 and len(lines) == 1 and lines[0].startswith("quillmoor: no sound: "),
              f"with no sound device the game says so in one line and plays on ({code}: {lines})")
    finally:
        game.stop()


def xlib_python():
    """An interpreter that has python3-xlib (Debian's, where another python3 comes first)."""
    for exe in (sys.executable, "/usr/bin/python3"):
        if shutil.which(exe) and subprocess.run([exe, "-c", "import Xlib"],
                                                capture_output=True).returncode == 0:
            return exe
    return None


def close_window(game):
    """Presses the window's close button, as the window manager tells the game of it.
    Gives the ids of the windows asked."""
    ids = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "Quillmoor"], env=game.env(),
                         capture_output=True, text=True).stdout.split()
    helper = os.path.join(os.path.dirname(os.path.abspath(__file__)), "close_window.py")
    return [wid for wid in ids if subprocess.run([xlib_python(), helper, wid], env=game.env()).returncode == 0]


def wait_for_end(game, within_s):
    """The game's exit status and how long it took to end (None if it had not within_s)."""
    t0 = time.monotonic()
    try:
        code = game.proc.wait(timeout=within_s)
    except subprocess.TimeoutExpired:
        code = None
    return code, time.monotonic() - t0


def play_closed_by_window_manager(args):
    """The window's close request ends the game as Escape does, from the title and from play."""
    if not xlib_python():
        check(False, "python3-xlib is installed (Debian package python3-xlib)")
        return
    for where in ("title", "meadow"):
        game = Game(args, 1024, 768, f"close-{where}", audio={"SDL_AUDIODRIVER": "dummy"})
        try:
            open_on_title(game, 0.98)
            if where == "meadow":
                game.xdo("key", "space")
                in_meadow = poll(lambda: fraction(game.shot("meadow"), (0, 0, CANVAS_W, CANVAS_H // 2),
                                                  SKY) > 0.6, 30)
                check(in_meadow, "close-meadow: Space leaves the title")
            asked = close_window(game)
            code, took = wait_for_end(game, 10)
            # A frame or two on a quiet machine; the bound leaves room for a busy one.
            check(asked and code == 0 and took < 2.0,
                  f"closing the window on the {where} ends the game with status 0 at once "
                  f"({code}, {took:.2f} s; windows asked: {asked})")
        finally:
            game.stop()


def play_without_display(args):
    env = dict(os.environ)
    for var in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
        env.pop(var, None)
    env["SDL_AUDIODRIVER"] = "dummy"
    out = subprocess.run([args.game], env=env, cwd=args.workdir, capture_output=True, text=True, timeout=20)
    lines = (out.stdout + out.stderr).strip().splitlines()
    check(out.returncode == 1 and len(lines) == 1,
          f"with no display the game prints one line and exits 1 ({out.returncode}: {lines})")


def main():
    parser = argparse.ArgumentParser()
    for name in ("game", "probe", "assets", "artifacts"):
        parser.add_argument("--" + name, required=True)
    args = parser.parse_args()
    for name in ("game", "probe", "assets", "artifacts"):  # the game runs in a folder of its own
        setattr(args, name, os.path.abspath(getattr(args, name)))
    os.makedirs(args.artifacts, exist_ok=True)
    for tool in ("Xvfb", "xdotool", "import", "convert"):
        if not shutil.which(tool):
            print(f"e2e: {tool} is not installed", file=sys.stderr)
            return 1
    with tempfile.TemporaryDirectory() as workdir:
        args.workdir = workdir
        play_without_display(args)
        play_early_start_without_sound(args)
        play_full(args)
        play_closed_by_window_manager(args)
        play_letterboxed(args)
        left_behind = os.listdir(workdir)
        check(not left_behind, f"the game writes nothing into its working folder ({left_behind})")
    print(f"{len(failures)} failure(s); screenshots in {args.artifacts}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
