#!/usr/bin/env python3
"""The planting probe's player as one seeded timeline, written two ways: as
the xdotool script the probe plays on the real game, and as a quillmoor-sim
input script at 60 frames a second, so the benchmark grows the very meadow
the probe plays in.

The player leaves the title, then keeps planting: the button held 2 to 5 s
at a random point over the meadow, and now and then (three times in ten) a
pan with an arrow key held 0.8 s, the pointer back at the centre and 1.5 s
of rest. Seeded: the same minutes give the same play.

usage: planting_play.py MINUTES [FPS] > script.txt    (the quillmoor-sim script)

FPS (60 by default) is the frame rate the game keeps while it is played: the
world moves by frames, so a game that falls to 15 frames a second sees each
hold of the button, each pan, in a quarter of the frames.
"""
import random
import sys

SEED = 7
SIM_FPS = 60
TITLE_FADE_FRAMES = 34  # the title fades for 34 frames once a key has left it
SIM_KEYS = {"Return": 13, "Escape": 27, "space": 32, "Left": 37, "Up": 38, "Right": 39, "Down": 40, "z": 90}


def play(minutes, seed=SEED):
    """The player's steps from the game's start, one tuple each:
    ("wait", seconds), ("move", x, y), ("down",), ("up",) for the left button,
    ("keydown", key), ("keyup", key), ("tap", key) with xdotool's key names.
    Pointer positions are pixels of the 1024 x 768 window."""
    rng = random.Random(seed)
    yield ("wait", 4)
    yield ("tap", "space")
    yield ("wait", 2)
    t, end = 0.0, minutes * 60
    while t < end:
        x, y = rng.randint(150, 870), rng.randint(420, 600)
        hold = rng.uniform(2.0, 5.0)
        yield from (("move", x, y), ("down",), ("wait", round(hold, 1)), ("up",))
        t += hold
        if rng.random() < 0.3:
            key = rng.choice(["Left", "Right", "Up", "Down"])
            yield from (("keydown", key), ("wait", 0.8), ("keyup", key), ("move", 512, 384), ("wait", 1.5))
            t += 2.3
    yield ("tap", "Escape")


def xdotool_lines(steps):
    """Shell lines playing `steps` with xdotool: a button pressed right after a
    move goes in the same command, so it lands where the pointer went."""
    words = {"move": "mousemove {} {}", "down": "mousedown 1", "up": "mouseup 1",
             "keydown": "keydown {}", "keyup": "keyup {}", "tap": "key {}"}
    lines, last = [], None
    for step in steps:
        action, args = step[0], step[1:]
        if action == "wait":
            lines.append(f"sleep {args[0]}")
        elif action == "down" and last == "move":
            lines[-1] += " " + words[action]
        else:
            lines.append("xdotool " + words[action].format(*args))
        last = action
    return lines


def sim_lines(steps, fps=SIM_FPS):
    """quillmoor-sim script lines for `steps`. The sim leaves the title by
    itself as its screen opens, so the first Space tap is not written: frame 0
    of play comes the fade's frames after it, and every step is placed by its
    time since that tap. Steps before it land on frame 0."""
    lines, clock, left_at = [], 0.0, None
    for step in steps:
        action, args = step[0], step[1:]
        if action == "wait":
            clock += args[0]
            continue
        if left_at is None and action == "tap" and args[0] == "space":
            left_at = clock
            continue
        since = clock - (left_at if left_at is not None else clock)
        frame = max(0, round(since * fps) - TITLE_FADE_FRAMES)
        if action == "move":
            lines.append(f"{frame} move {args[0]} {args[1]}")
        elif action in ("down", "up"):
            lines.append(f"{frame} {'press' if action == 'down' else 'release'} left")
        else:
            key = SIM_KEYS[args[0]]
            if action in ("keydown", "tap"):
                lines.append(f"{frame} keydown {key}")
            if action in ("keyup", "tap"):
                lines.append(f"{frame} keyup {key}")
    return lines


def main():
    minutes = float(sys.argv[1])
    fps = float(sys.argv[2]) if len(sys.argv) > 2 else SIM_FPS
    print(f"# the planting probe's play: {sys.argv[1]} minutes, seed {SEED}, at {fps:g} frames a second")
    print("\n".join(sim_lines(play(minutes), fps)))


if __name__ == "__main__":
    main()
