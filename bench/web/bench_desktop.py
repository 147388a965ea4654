#!/usr/bin/env python3
"""The desktop game's figures beside the browser's (bench_web.js): under Xvfb
(Mesa's software rasteriser), time from the start of the process to the first
title frame, and milliseconds per frame over 600 frames of play with the
pointer at the centre and the button held. Frames are timed at each present
by the planting probe's preloaded library (bench/probe/present_log.c); "work"
leaves out the game's sleep between frames.

usage: bench_desktop.py --game build/quillmoor [--runs 3]    (run it with xvfb-run -a)
"""
import argparse
import json
import os
import statistics
import subprocess
import tempfile
import time

PLAY_FRAMES = 600
HERE = os.path.dirname(os.path.abspath(__file__))
PRESENT_LOG_C = os.path.join(HERE, "..", "..", "bench", "probe", "present_log.c")


def presents(path):
    """(ms at the present, ms slept since the present before, ...) for every present logged."""
    try:
        with open(path) as f:
            return [tuple(int(v) / 1e3 for v in line.split()) for line in f if line.strip()]
    except FileNotFoundError:
        return []


def one_run(game, shim, workdir):
    log = os.path.join(workdir, "presents.txt")
    if os.path.exists(log):
        os.remove(log)
    env = dict(os.environ, LD_PRELOAD=shim, QM_PRESENT_LOG=log, SDL_AUDIODRIVER="dummy")
    started = time.clock_gettime(time.CLOCK_MONOTONIC) * 1e3
    proc = subprocess.Popen([game], env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        while not presents(log):
            time.sleep(0.02)
        first_title_ms = presents(log)[0][0] - started
        time.sleep(0.5)
        for words in (["mousemove", "512", "384"], ["key", "space"], ["mousedown", "1"]):
            subprocess.run(["xdotool", *words], check=True)
        start = len(presents(log)) + 60  # past the fade
        while len(presents(log)) < start + PLAY_FRAMES + 1:
            time.sleep(0.2)
        subprocess.run(["xdotool", "mouseup", "1"], check=True)
    finally:
        proc.kill()
        proc.wait()
    frames = presents(log)[start:start + PLAY_FRAMES + 1]
    span = frames[-1][0] - frames[0][0]
    slept = sum(f[1] for f in frames[1:])
    return {"firstTitleMs": first_title_ms, "msPerFrame": span / PLAY_FRAMES,
            "workMsPerFrame": (span - slept) / PLAY_FRAMES}


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory() as workdir:
        shim = os.path.join(workdir, "present_log.so")
        subprocess.run(["cc", "-O2", "-shared", "-fPIC", "-o", shim,
                        PRESENT_LOG_C, "-ldl"], check=True)
        runs = []
        for _ in range(args.runs):
            run = one_run(os.path.abspath(args.game), shim, workdir)
            print(json.dumps({k: round(v, 1) for k, v in run.items()}), flush=True)
            runs.append(run)
    print(json.dumps({"desktop": "Xvfb, SDL's opengl renderer on Mesa's software rasteriser", "runs": len(runs),
                      **{k: round(statistics.median(r[k] for r in runs), 1)
                         for k in ("firstTitleMs", "msPerFrame", "workMsPerFrame")}}))


if __name__ == "__main__":
    main()
