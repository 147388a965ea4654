#!/usr/bin/env python3
"""Reads quillmoor-bench's --benchmark_format=json output and prints the speed
goals as ratios, each with pass or fail.

    xvfb-run -a -s "-screen 0 1024x768x24" quillmoor-bench \\
        --benchmark_format=json --benchmark_repetitions=3 > run.json
    python3 bench/ratios.py run.json

With repetitions, the median of each benchmark is used. Exits 1 when a goal
fails or a benchmark it needs is missing from the run.
"""
import argparse
import json
import re
import statistics
import sys

def figures(report):
    """Benchmark name -> {"time": ns, "counters": {...}}, medians over repetitions."""
    runs, medians = {}, {}
    for b in report.get("benchmarks", []):
        if b.get("error_occurred"):
            continue
        name = b.get("run_name", b["name"])
        if b.get("run_type") != "aggregate":
            runs.setdefault(name, []).append(b)
        elif b.get("aggregate_name") == "median":
            medians[name] = [b]  # a run with --benchmark_report_aggregates_only
    for name, median in medians.items():
        runs.setdefault(name, median)
    out = {}
    for name, reps in runs.items():
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[reps[0].get("time_unit", "ns")]
        # Wall time where the benchmark asked for it (drawing waits on the
        # rasteriser's threads), else this thread's CPU time.
        key = "real_time" if name.endswith("/real_time") else "cpu_time"
        counters = {}
        for counter in ("ns_per_object", "ns_per_sprite", "bytes_per_object", "cpu_ms_per_frame"):
            if counter in reps[0]:
                counters[counter] = statistics.median(r[counter] for r in reps)
        short = name[: -len("/real_time")] if name.endswith("/real_time") else name
        short = re.sub(r"/min_time:[^/]+", "", short)
        out[short] = {"time": statistics.median(r[key] * scale for r in reps),
                      "counters": counters, "label": reps[0].get("label", "")}
    return out


def goals(f):
    """(goal, measured ratio or figure, limit, passes) for every goal."""
    def t(name):
        return f[name]["time"]

    rows = [
        ("dense 10,000-object meadow, CPU canvas: whole frame (ms) <= 16",
         lambda: t("BM_GrownFrame/dense10k_cpu") / 1e6, 16.0, "le"),
        ("100,000-object meadow, CPU canvas: whole frame (ms) <= 16",
         lambda: t("BM_GrownFrame/meadow100k_cpu") / 1e6, 16.0, "le"),
        ("planted meadow, CPU canvas: whole frame (ms) <= 8",
         lambda: t("BM_GrownFrame/planted_cpu") / 1e6, 8.0, "le"),
        ("hour-old meadow, CPU canvas: whole frame (ms) <= 8",
         lambda: t("BM_GrownFrame/hour_cpu") / 1e6, 8.0, "le"),
        ("dense meadow: GPU batch / CPU canvas >= 8",
         lambda: t("BM_GrownFrame/dense10k_gpu") / t("BM_GrownFrame/dense10k_cpu"), 8.0, "ge"),
    ]
    out = []
    for goal, measure, limit, sense in rows:
        try:
            value = measure()
        except KeyError as missing:
            out.append((goal, None, limit, False, f"missing {missing}"))
            continue
        ok = value <= limit if sense == "le" else value >= limit
        out.append((goal, value, limit, ok, ""))
    return out


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("json", nargs="?", help="benchmark JSON (default: standard input)")
    args = parser.parse_args()
    text = open(args.json).read() if args.json else sys.stdin.read()
    # Anything printed before the JSON (say, by a driver) is skipped.
    report = json.loads(text[text.index("{"):])
    f = figures(report)
    rows = goals(f)
    width = max(len(r[0]) for r in rows)
    for goal, value, _, ok, note in rows:
        shown = f"{value:8.2f}" if value is not None else "       -"
        print(f"{goal:<{width}}  {shown}  {'pass' if ok else 'FAIL'} {note}".rstrip())
    for name in sorted(k for k in f if k.startswith("BM_GrownFrame/")):
        cpu = f[name]["counters"].get("cpu_ms_per_frame")
        if cpu is not None:
            print(f"{name}: {f[name]['time'] / 1e6:.2f} ms wall, {cpu:.2f} ms CPU (all threads) a frame")
    for name in sorted(k for k in f if k.startswith("BM_WorldPass/")):
        per = f[name]["counters"].get("ns_per_object")
        if per is not None:
            print(f"{name}: {per:.1f} ns an object")
    renderers = sorted({v["label"] for k, v in f.items() if k.startswith("BM_Draw") and v["label"]})
    if renderers:
        print("renderer:", ", ".join(renderers))
    return 0 if all(r[3] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
