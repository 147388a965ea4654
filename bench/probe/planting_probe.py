#!/usr/bin/env python3
"""The real game under Xvfb (Mesa's llvmpipe), played by xdotool: the title is
left, then the player keeps planting -- the button held in bursts while the
pointer wanders over the meadow, now and then panning the view with the
arrows -- for the given minutes. Every present is timed by present_log.so
(LD_PRELOAD), so the game runs unchanged. Prints the frames a second over
the whole run, minute by minute and in the last minute, and the longest
frame in the last minute and overall.

usage: planting_probe.py --game BIN --preload present_log.so [--minutes 10]
       [--renderer cpu|gpu]   (sets QUILLMOOR_RENDERER; default: the game's own choice)
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import threading
import time


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--preload", required=True)
    ap.add_argument("--minutes", type=float, default=10)
    ap.add_argument("--renderer")
    args = ap.parse_args()
    work = tempfile.mkdtemp(prefix="quillmoor-probe-")
    log = os.path.join(work, "presents.txt")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", PRESENT_LOG=log,
               LD_PRELOAD=os.path.abspath(args.preload))
    if args.renderer:
        env["QUILLMOOR_RENDERER"] = args.renderer
    # The game and the player share one X server, started by xvfb-run.
    player = os.path.join(work, "play.sh")
    with open(player, "w") as f:
        f.write(play_script(args.game, args.minutes))
    os.chmod(player, 0o755)
    pid_file = os.path.join(work, "pid")
    env["PROBE_PID_FILE"] = pid_file
    samples = []
    done = threading.Event()
    sampler = threading.Thread(target=sample_cpu, args=(pid_file, samples, done))
    sampler.start()
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", player], env=env, check=False)
    done.set()
    sampler.join()
    report(log, args.minutes, samples)
    shutil.rmtree(work, ignore_errors=True)


def play_script(game, minutes):
    rng = random.Random(7)
    lines = ["#!/bin/bash", f"'{game}' 2>&1 &", "pid=$!", 'echo $pid > "$PROBE_PID_FILE"', "sleep 4", "xdotool key space", "sleep 2"]
    t, end = 0.0, minutes * 60
    while t < end:
        x, y = rng.randint(150, 870), rng.randint(420, 600)
        hold = rng.uniform(2.0, 5.0)
        lines += [f"xdotool mousemove {x} {y} mousedown 1", f"sleep {hold:.1f}", "xdotool mouseup 1"]
        t += hold
        if rng.random() < 0.3:
            key = rng.choice(["Left", "Right", "Up", "Down"])
            lines += [f"xdotool keydown {key}", "sleep 0.8", f"xdotool keyup {key}", "xdotool mousemove 512 384",
                      "sleep 1.5"]
            t += 2.3
    lines += ["xdotool key Escape", "sleep 1", "kill $pid 2>/dev/null", "wait $pid"]
    return "\n".join(lines) + "\n"


def sample_cpu(pid_file, samples, done):
    """(monotonic µs, the game's CPU seconds over all its threads) once a second."""
    tick = os.sysconf("SC_CLK_TCK")
    while not done.wait(1.0):
        try:
            pid = open(pid_file).read().strip()
            fields = open(f"/proc/{pid}/stat").read().rsplit(")", 1)[1].split()
            cpu = (int(fields[11]) + int(fields[12])) / tick
            samples.append((time.monotonic_ns() // 1000, cpu))
        except (OSError, ValueError, IndexError):
            pass


def report(log, minutes, samples):
    with open(log) as f:
        stamps = [int(line) for line in f if line.strip()]
    if len(stamps) < 2:
        print("no presents logged"); sys.exit(1)
    start, end = stamps[0], stamps[-1]
    gaps = [(b - a) / 1000.0 for a, b in zip(stamps, stamps[1:])]
    print(f"presents: {len(stamps)} over {(end - start) / 1e6:.1f} s")
    for m in range(int((end - start) // 60e6) + 1):
        lo, hi = start + m * 60e6, start + (m + 1) * 60e6
        n = sum(1 for s in stamps if lo <= s < hi)
        span = min(hi, end) - lo
        if span > 1e6:
            print(f"minute {m + 1}: {n / (span / 1e6):.1f} fps")
    last = [s for s in stamps if s >= end - 60e6]
    last_gaps = [(b - a) / 1000.0 for a, b in zip(last, last[1:])]
    print(f"last minute: {(len(last) - 1) / ((last[-1] - last[0]) / 1e6):.1f} fps, "
          f"longest frame {max(last_gaps):.1f} ms")
    print(f"whole run: longest frame {max(gaps):.1f} ms, frames over 50 ms: {sum(1 for g in gaps if g > 50)}")
    window = [s for s in samples if last[0] <= s[0] <= last[-1]]
    if len(window) >= 2:
        frames = sum(1 for s in last if window[0][0] <= s <= window[-1][0])
        cpu_ms = (window[-1][1] - window[0][1]) * 1000
        print(f"last minute: the game's CPU time (all its threads) {cpu_ms / max(1, frames):.2f} ms a frame")
    load = open("/proc/loadavg").read().split()[:3]
    print(f"load average at the end: {' '.join(load)} (2 cores, shared)")


if __name__ == "__main__":
    main()
