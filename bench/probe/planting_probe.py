#!/usr/bin/env python3
"""The real game under Xvfb (Mesa's llvmpipe), played by xdotool: the title is
left, then the player keeps planting -- the button held in bursts while the
pointer wanders over the meadow, now and then panning the view with the
arrows -- for the given minutes (the play is planting_play.py's, the same
that grows BM_GrownFrame/planted). Every present is timed by present_log.so
(LD_PRELOAD), so the game runs unchanged. Prints the frames a second over
the whole run, minute by minute and in the last minute, and the longest
frame in the last minute and overall.

Beside the game runs stall_meter, which sleeps 1 ms at a time on every core
and notes every wake over 20 ms late: the machine's own stalls, which this
shared virtual machine has a few to dozens of times a minute even when idle.
The report counts the stalls over 50 ms (on any core; stalls that overlap
count once) and splits the game's frames over 50 ms into those that overlap
a stall and those that do not. The CPU the game's frame thread took in the
latter is given too, but it cannot clear the machine: a stall of the core a
thread runs on is billed to that thread as CPU time.

usage: planting_probe.py --game BIN --preload present_log.so [--minutes 10]
       [--renderer cpu|gpu]   (sets QUILLMOOR_RENDERER; default: the game's own choice)
       [--stall-meter BIN]    (default: stall_meter beside present_log.so; "none" runs none)
"""
import argparse
import bisect
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time

from planting_play import play, xdotool_lines

LONG_FRAME_MS = 50
STALL_NOTED_MS = 20  # stall_meter's threshold: every stall this long or longer is in its log


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--game", required=True)
    ap.add_argument("--preload", required=True)
    ap.add_argument("--minutes", type=float, default=10)
    ap.add_argument("--renderer")
    ap.add_argument("--stall-meter")
    args = ap.parse_args()
    meter = args.stall_meter or os.path.join(os.path.dirname(os.path.abspath(args.preload)), "stall_meter")
    if meter != "none" and not os.access(meter, os.X_OK):
        sys.exit(f"no stall meter at {meter} (build the stall_meter target, or pass --stall-meter none)")
    work = tempfile.mkdtemp(prefix="quillmoor-probe-")
    log = os.path.join(work, "presents.txt")
    stall_log = os.path.join(work, "stalls.txt")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", QM_PRESENT_LOG=log,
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
    stalls = None
    if meter != "none":  # meant to outlast the game; stopped when it has ended
        stalls = subprocess.Popen([meter, str(args.minutes * 60 + 600), stall_log, str(STALL_NOTED_MS)])
    subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 1024x768x24", player], env=env, check=False)
    if stalls:
        stalls.terminate()
        stalls.wait()
    done.set()
    sampler.join()
    report(log, samples, stall_log if stalls else None)
    shutil.rmtree(work, ignore_errors=True)


def play_script(game, minutes):
    """The player (planting_play.py) as a shell script run inside the X server's session."""
    start = [f"'{game}' 2>&1 &", "pid=$!", 'echo $pid > "$PROBE_PID_FILE"']
    end = ["sleep 1", "kill $pid 2>/dev/null", "wait $pid"]
    return "\n".join(["#!/bin/bash", *start, *xdotool_lines(play(minutes)), *end]) + "\n"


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


def report(log, samples, stall_log):
    with open(log) as f:
        rows = [line.split() for line in f if line.strip()]
    stamps = [int(row[0]) for row in rows]
    # The CPU the game's frame-loop thread took in each frame, by the frame's end.
    frame_cpu = {int(row[0]): int(row[2]) for row in rows if len(row) >= 3}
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
    if stall_log:
        stalls = read_stalls(stall_log)
        for name, frame_stamps in (("whole run", stamps), ("last minute", last)):
            report_stalls(name, frame_stamps, stalls, start, frame_cpu)
    load = open("/proc/loadavg").read().split()[:3]
    print(f"load average at the end: {' '.join(load)} (2 cores, shared)")


def read_stalls(path):
    """The machine's stalls as (start, end) in µs of the monotonic clock, in order: the
    times when one core or more gave the meter no time, overlapping stalls merged."""
    try:
        with open(path) as f:
            rows = [tuple(map(int, line.split()[:2])) for line in f if len(line.split()) >= 2]
    except OSError:
        return []
    merged = []
    for start, end in sorted((wake - gap, wake) for wake, gap in rows):
        if merged and start <= merged[-1][1]:
            merged[-1] = (merged[-1][0], max(merged[-1][1], end))
        else:
            merged.append((start, end))
    return merged


def report_stalls(name, stamps, stalls, origin, frame_cpu):
    """The stalls over 50 ms between the first and last of `stamps`, and the frames
    over 50 ms among them, split by whether a stall (any the meter noted) overlaps them.
    Times are given from `origin`, the first present of the run; `frame_cpu` is the
    CPU µs of the game's frame-loop thread in the frame ending at each present."""
    lo, hi = stamps[0], stamps[-1]
    seen = [(a, b) for a, b in stalls if lo <= b and a <= hi]
    long_stalls = [(b - a) / 1000.0 for a, b in seen if b - a > LONG_FRAME_MS * 1000]
    stalled_s = sum(min(b, hi) - max(a, lo) for a, b in seen) / 1e6
    print(f"{name}: machine stalls over {LONG_FRAME_MS} ms: {len(long_stalls)}, "
          f"longest {max(long_stalls, default=0):.1f} ms ({len(seen)} over {STALL_NOTED_MS} ms, "
          f"{stalled_s:.1f} s stalled in all)")
    ends = [b for _, b in seen]
    stalled, clear, own = [], [], []
    for a, b in zip(stamps, stamps[1:]):
        if b - a <= LONG_FRAME_MS * 1000:
            continue
        lost = stall_time_within(a, b, seen, ends)
        (stalled if lost else clear).append(((b - a) / 1000.0, (b - origin) / 1e6, frame_cpu.get(b, 0) / 1000.0))
        own.append((b - a - lost) / 1000.0)
    unexplained = f"{len(clear)} do not"
    if clear:
        longest = max(clear)
        unexplained += (f" (longest of those {longest[0]:.1f} ms, ending {longest[1]:.1f} s into the run, "
                        f"{longest[2]:.1f} ms of it the game's CPU on its frame thread; the most such CPU "
                        f"in any of them {max(c for _, _, c in clear):.1f} ms)")
    print(f"{name}: frames over {LONG_FRAME_MS} ms: {len(stalled)} overlap a machine stall, {unexplained}; "
          f"longest frame less the stalls within it {max(own, default=0):.1f} ms")


def stall_time_within(a, b, stalls, ends):
    """µs of the frame (a, b] the machine was stalled; `ends` are the stalls' ends, in order."""
    lost = 0
    for s, e in stalls[bisect.bisect_right(ends, a):]:
        if s >= b:
            break
        lost += min(b, e) - max(a, s)
    return lost


if __name__ == "__main__":
    main()
