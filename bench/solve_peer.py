#!/usr/bin/python3
"""A peer for solve_bench: the same questions answered in Python with scipy's brentq.

The Colebrook iteration, the slope iteration and the geometry are those of the window's
calculation, in double precision. brentq finds the limit's crossing on the continuous quantity,
to half the grid's spacing; the crossing is then rounded to the grid and confirmed by calculating
the grid value and its neighbour (moving along the grid while the two do not bracket the target).

One question per line on standard input, fields separated by tabs:
  name  unknown (D, I or Q)  profile (1 or 2)  ks zeta D A U Q I L (window units, '.' or empty)
  limit (hv, J, v or Q)  limit value  grid ("step STEP COUNT" or "list V1 V2 ...", window units)
One line per question on standard output:
  name  calculations per answer  window value of the answer  processor seconds per answer
"""

import bisect
import math
import sys
import time
from math import log10, sqrt

from scipy.optimize import brentq

FRICTION_STEPS = 1_000_000
SLOPE_STEPS = 10_000
NU = 1.31e-6


class NoConvergence(Exception):
    pass


def friction(re, rough):
    lam = 1.0
    for _ in range(FRICTION_STEPS):
        previous = lam
        lam = (-2.0 * log10(2.51 / (sqrt(previous) * re) + rough)) ** -2
        if abs(previous - lam) < 1e-7:
            return lam
    raise NoConvergence()


def quantity_of(f, profile, mode, kind):
    """The limited quantity of the window's calculation on the eight quantities as read
    (ks mm, ζ, D mm, A m², U m, Q m³/s, I %, L m)."""
    ks, zeta, d, a, u, q, i, length = f
    if profile == 1:
        d = d / 1000
        a = d * d * math.pi / 4
    else:
        d = a / u * 4
    rough = ks / 1000 / (3.71 * d)
    if mode == 1:
        v = q / a
        lam = friction(v * d / NU, rough)
        vh = v * v / 19.62
        hvr = length / d * lam * vh
        if kind == "hv":
            return hvr + zeta * vh
        if kind == "J":
            return hvr / length * 1000
        return v if kind == "v" else q
    i = i / 100
    v = 1.0
    for _ in range(SLOPE_STEPS):
        lam = friction(v * d / NU, rough)
        previous = v
        v = sqrt(19.62 * i * d / lam)
        if abs(v - previous) < 1e-5:
            return v if kind == "v" else v * a
    raise NoConvergence()


def answer(question):
    _, unknown, profile, texts, kind, limit, values = question
    field = {"D": 2, "I": 6, "Q": 5}[unknown]
    mode = 2 if kind == "Q" else 1  # the target flow is the slope mode's, the other limits the flow mode's
    f = list(texts)
    confirmations = 0

    def quantity(x):
        f[field] = x
        return quantity_of(f, profile, mode, kind)

    def meets(x):
        nonlocal confirmations
        confirmations += 1
        q = quantity(x)
        return q >= limit if kind == "Q" else q <= limit

    root, result = brentq(lambda x: quantity(x) - limit, values[0], values[-1],
                          xtol=values.spacing / 2, full_output=True)
    # The grid value next to the crossing on the answer's side, then confirmed with its neighbour.
    above = unknown != "Q"  # the answer lies above the crossing (D, I) or below it (Q)
    k = values.index_above(root) if above else values.index_above(root) - 1
    k = min(max(k, 0), len(values) - 1)
    while True:
        here = meets(values[k])
        if above:
            if not here:
                k += 1
            elif k == 0 or not meets(values[k - 1]):
                break
            else:
                k -= 1
        else:
            if not here:
                k -= 1
            elif k == len(values) - 1 or not meets(values[k + 1]):
                break
            else:
                k += 1
    return result.function_calls + confirmations, values[k]


class StepValues:
    """step, 2·step, … count·step, without holding them."""

    def __init__(self, step, count):
        self.step = self.spacing = step
        self.count = count

    def __len__(self):
        return self.count

    def __getitem__(self, i):
        return (i + 1 if i >= 0 else self.count + i + 1) * self.step

    def index_above(self, x):
        """The first index whose value is not below x."""
        return max(math.ceil(x / self.step) - 1, 0)


class ListValues(list):
    def __init__(self, values):
        super().__init__(values)
        self.spacing = min(b - a for a, b in zip(self, self[1:]))

    def index_above(self, x):
        return bisect.bisect_left(self, x)


def read(line):
    name, unknown, profile, texts, kind, limit, grid = line.rstrip("\n").split("\t")
    numbers = [float(t) if t else 0.0 for t in texts.split(" ")]
    words = grid.split(" ")
    if words[0] == "step":
        values = StepValues(float(words[1]), int(words[2]))
    else:
        values = ListValues(float(w) for w in words[1:])
    return name, unknown, int(profile), numbers, kind, float(limit), values


def main():
    rounds = int(sys.argv[1]) if len(sys.argv) > 1 else 200
    for line in sys.stdin:
        if not line.strip():
            continue
        question = read(line)
        calls, value = answer(question)
        start = time.process_time()
        for _ in range(rounds):
            answer(question)
        seconds = (time.process_time() - start) / rounds
        print(f"{question[0]}\t{calls}\t{value!r}\t{seconds:.9f}", flush=True)


if __name__ == "__main__":
    main()
