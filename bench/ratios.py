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

FRAME_BUDGET_MS = 1000.0 / 60.0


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

    def c(name, counter):
        return f[name]["counters"][counter]

    rows = [
        ("sort sorted / floor <= 2", lambda: t("BM_DepthSort/sorted/100000") / t("BM_SortFloor/100000"), 2.0, "le"),
        ("sort nearly: std::stable_sort / ours >= 8",
         lambda: t("BM_StdStableSort/nearly/100000") / t("BM_DepthSort/nearly/100000"), 8.0, "ge"),
        ("sort random: ours / std::stable_sort <= 1.5",
         lambda: t("BM_DepthSort/random/100000") / t("BM_StdStableSort/random/100000"), 1.5, "le"),
        ("world pass ns/object 100000 / 1000 <= 1.5",
         lambda: c("BM_WorldPass/gpu/100000", "ns_per_object") / c("BM_WorldPass/gpu/1000", "ns_per_object"), 1.5, "le"),
        ("world pass, GPU batch: ns/object at 100000 <= 25",
         lambda: c("BM_WorldPass/gpu/100000", "ns_per_object"), 25.0, "le"),
        ("world pass, CPU canvas: ns/object at 100000 <= 25",
         lambda: c("BM_WorldPass/cpu/100000", "ns_per_object"), 25.0, "le"),
        ("world pass: bytes/object at 100000 <= 256 (both back ends)",
         lambda: max(c("BM_WorldPass/gpu/100000", "bytes_per_object"),
                     c("BM_WorldPass/cpu/100000", "bytes_per_object")), 256.0, "le"),
        ("whole frame, 100000 objects (ms) <= 16.7",
         lambda: t("BM_WholeFrame/100000") / 1e6, FRAME_BUDGET_MS, "le"),
        ("hour-old meadow, CPU back end: whole frame (ms) <= 8",
         lambda: t("BM_GrownFrame/hour_cpu") / 1e6, 8.0, "le"),
        ("hour-old meadow: GPU batch / CPU back end >= 10",
         lambda: t("BM_GrownFrame/hour_gpu") / t("BM_GrownFrame/hour_cpu"), 10.0, "ge"),
        ("dense 10,000-object meadow, CPU back end (ms) <= 16",
         lambda: t("BM_GrownFrame/dense10k_cpu") / 1e6, 16.0, "le"),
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
    renderers = sorted({v["label"] for k, v in f.items() if k.startswith("BM_Draw") and v["label"]})
    if renderers:
        print("renderer:", ", ".join(renderers))
    return 0 if all(r[3] for r in rows) else 1


if __name__ == "__main__":
    sys.exit(main())
