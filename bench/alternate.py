#!/usr/bin/env python3
"""Times two commands as whole processes, taking turns (A B A B ...), and prints for each its
median wall time and the median of the pair-by-pair ratios A/B. Taking turns keeps the ratio
fair when the machine's speed drifts. Output goes to /dev/null unless a command names a file.

    alternate.py RUNS NAME_A 'COMMAND A' NAME_B 'COMMAND B'

A command is split as a shell splits words and run without a shell, so no shell's start-up is
counted.
"""
import shlex
import statistics
import subprocess
import sys
import time


def wall_seconds(argv):
    start = time.perf_counter()
    subprocess.run(argv, stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    runs = int(sys.argv[1])
    name_a, a, name_b, b = sys.argv[2], shlex.split(sys.argv[3]), sys.argv[4], shlex.split(sys.argv[5])
    wall_seconds(a)  # warm the cache and the loader
    wall_seconds(b)
    times_a, times_b = [], []
    for _ in range(runs):
        times_a.append(wall_seconds(a))
        times_b.append(wall_seconds(b))
    ratios = [x / y for x, y in zip(times_a, times_b)]
    for name, times in ((name_a, times_a), (name_b, times_b)):
        print(f"{name:<12} median {statistics.median(times) * 1000:9.2f} ms  "
              f"(min {min(times) * 1000:.2f}, max {max(times) * 1000:.2f})")
    print(f"ratio {name_a}/{name_b}: median {statistics.median(ratios):.2f} "
          f"(min {min(ratios):.2f}, max {max(ratios):.2f}) over {runs} pairs")


if __name__ == "__main__":
    main()
