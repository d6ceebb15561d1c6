"""How the benchmarks take and show their figures."""

import time


def seconds(action):
    began = time.perf_counter()
    action()
    return time.perf_counter() - began


def report(what, figure, unit, target, is_met, detail=""):
    verdict = "" if is_met else " MISSED"
    print(f"{what:44} {figure:6.2f}{unit} ({target}{verdict}) {detail}", flush=True)
