#!/usr/bin/env python3
"""How well drafted rows agree with the rows of human charts.

For each simfile given (.sm, one tempo), a test song is made from it: a drum
groove that ignores the chart (kick on the beats 1 and 3, snare on 2 and 4,
hats on the eighths) and a lead voice on the rows the file's charts step,
with some of those notes left out and notes the charts ignore added, so that
the music neither gives every step away nor only the steps. Then, for the
hardest chart and a middle one, `juvtool draft` is asked for as many steps
as the human chart has, and its rows are compared with the human's (F1 of
stepped rows), next to a draft that ignores the audio and picks rows by
their place in the bar alone. The feet of each draft are checked for
doublesteps with `juvtool tech`.

    bench/draft-agreement.py build/src/juvtool file.sm...
"""

import math
import random
import re
import struct
import subprocess
import sys
import tempfile
import wave
from pathlib import Path

RATE = 44100
ROWS = 16
DIFFICULTY_ORDER = ["beginner", "easy", "medium", "hard", "challenge", "edit"]


def parse_sm(text):
    text = re.sub(r"//[^\n]*", "", text)
    tags = dict((k.upper(), v) for k, v in re.findall(r"#([A-Za-z]+):([^;]*);", text))
    offset = float(tags.get("OFFSET", "0") or 0)
    bpms = [p.split("=") for p in tags.get("BPMS", "").replace("\n", "").split(",") if "=" in p]
    if len(bpms) != 1:
        return None
    tempo = float(bpms[0][1])
    charts = {}
    for block in re.findall(r"#NOTES:([^;]*);", text):
        fields = block.split(":")
        if len(fields) < 6 or fields[0].strip() != "dance-single":
            continue
        difficulty = fields[2].strip().lower()
        rows = set()
        for m, measure in enumerate(fields[5].split(",")):
            lines = [l.strip() for l in measure.split("\n") if l.strip()]
            n = len(lines)
            for i, line in enumerate(lines):
                if not any(c in "124" for c in line[:4]):
                    continue
                pos = i * ROWS / n
                if abs(pos - round(pos)) < 1e-9:  # off the sixteenths: dropped
                    rows.add(m * ROWS + int(round(pos)))
        if rows:
            charts[difficulty] = rows
    return tempo, offset, charts


def place_weight(row):
    r = row % ROWS
    return 1.0 if r == 0 else 0.8 if r == 8 else 0.6 if r % 4 == 0 else 0.35 if r % 2 == 0 else 0.1


def place_in_bar_rows(first, last, count):
    """The `count` rows from `first` to `last` that their place in the bar
    favours most; the last class taken is spread evenly over the span."""
    chosen = []
    for weight in sorted({place_weight(r) for r in range(ROWS)}, reverse=True):
        cls = [r for r in range(first, last + 1) if place_weight(r) == weight]
        room = count - len(chosen)
        if room <= 0:
            break
        if len(cls) <= room:
            chosen += cls
        else:
            chosen += [cls[int(k * len(cls) / room)] for k in range(room)]
    return set(chosen)


def f1(a, b):
    hit = len(a & b)
    if hit == 0:
        return 0.0
    p, r = hit / len(a), hit / len(b)
    return 2 * p * r / (p + r)


def make_song(path, tempo, offset, charts, seed):
    rng = random.Random(seed)
    every = set().union(*charts.values())
    first_bar, last_bar = min(every) // ROWS, max(every) // ROWS
    row_s = 15.0 / tempo
    start = -offset  # measure 0 begins here in the song
    seconds = start + (last_bar + 2) * ROWS * row_s
    frames = int(seconds * RATE) + RATE
    mix = [0.0] * frames

    def add(t, kind, level, pitch=0.0):
        i0 = int(t * RATE)
        if i0 < 0:
            return
        n = int(0.16 * RATE) if kind != "hat" else int(0.04 * RATE)
        for i in range(min(n, frames - i0)):
            x = i / RATE
            if kind == "kick":
                v = math.sin(2 * math.pi * (50 * x + 100 * (1 - math.exp(-x * 30)) / 30)) * math.exp(-x * 18)
            elif kind == "snare":
                v = (rng.random() * 2 - 1) * math.exp(-x * 25) * 0.8 + math.sin(2 * math.pi * 190 * x) * math.exp(-x * 30) * 0.4
            elif kind == "hat":
                v = (rng.random() * 2 - 1) * math.exp(-x * 90)
            else:  # lead: a plucked tone
                v = (math.sin(2 * math.pi * pitch * x) + 0.4 * math.sin(4 * math.pi * pitch * x)) * math.exp(-x * 14)
            mix[i0 + i] += v * level

    scale = [261.6, 293.7, 329.6, 392.0, 440.0, 523.3, 587.3, 659.3]
    for bar in range(first_bar, last_bar + 1):
        for r in range(ROWS):
            t = start + (bar * ROWS + r) * row_s
            if r in (0, 8):
                add(t, "kick", 0.5)
            if r in (4, 12):
                add(t, "snare", 0.35)
            if r % 2 == 0:
                add(t, "hat", 0.12)
            index = bar * ROWS + r
            note = (index in every and rng.random() > 0.15) or (index not in every and rng.random() < 0.06)
            if note:
                add(t, "lead", 0.3, scale[rng.randrange(len(scale))])
    peak = max(1e-9, max(abs(v) for v in mix))
    with wave.open(str(path), "wb") as w:
        w.setnchannels(2)
        w.setsampwidth(2)
        w.setframerate(RATE)
        data = bytearray()
        for v in mix:
            s = int(v / peak * 26000)
            data += struct.pack("<hh", s, s)
        w.writeframes(bytes(data))
    return first_bar, last_bar


def drafted_rows(juvtool, song, tempo, offset, steps, out):
    subprocess.run([juvtool, "draft", str(song), "--tempo", str(tempo), "--offset", str(-offset * 1000),
                    "--steps", str(steps), str(out)], check=True)
    lines = subprocess.run([juvtool, "lines", str(out)], check=True, capture_output=True, text=True).stdout
    rows = set()
    for line in lines.split("\n"):
        m = re.match(r"#(\d{3}):([0-9A-Fa-f]+)", line)
        if not m:
            continue
        bar, codes = int(m.group(1)), m.group(2)
        for k, c in enumerate(codes):
            if c != "0":
                rows.add((bar - 1) * ROWS + k * ROWS // len(codes))
    tech = subprocess.run([juvtool, "tech", str(out)], check=True, capture_output=True, text=True).stdout
    doublesteps = int(re.search(r"doublesteps\t(\d+)", tech).group(1))
    return rows, doublesteps


def main():
    juvtool, files = sys.argv[1], sys.argv[2:]
    print("song\tchart\tsteps\tdraft F1\tplace-in-bar F1\tdoublesteps")
    sums = {}
    with tempfile.TemporaryDirectory() as tmp:
        for n, name in enumerate(files):
            parsed = parse_sm(Path(name).read_text(encoding="utf-8", errors="replace"))
            if not parsed or len(parsed[2]) < 2:
                continue
            tempo, offset, charts = parsed
            song = Path(tmp) / f"song{n}.wav"
            first_bar, last_bar = make_song(song, tempo, offset, charts, seed=n + 1)
            ordered = sorted(charts, key=lambda d: DIFFICULTY_ORDER.index(d) if d in DIFFICULTY_ORDER else 9)
            hardest = ordered[-1]
            middle = ordered[(len(ordered) - 1) // 2] if len(ordered) > 2 else ordered[0]
            for label, difficulty in (("hardest", hardest), ("middle", middle)):
                human = charts[difficulty]
                drafted, doublesteps = drafted_rows(juvtool, song, tempo, offset, len(human),
                                                    Path(tmp) / f"d{n}{label}.juv")
                base = place_in_bar_rows(first_bar * ROWS, last_bar * ROWS + ROWS - 1, len(human))
                a, b = f1(drafted, human), f1(base, human)
                sums.setdefault(label, []).append((a, b, doublesteps))
                print(f"{Path(name).stem}\t{label} ({difficulty})\t{len(human)}\t{a:.3f}\t{b:.3f}\t{doublesteps}")
    for label, values in sums.items():
        k = len(values)
        print(f"mean\t{label}\t{k} charts\t{sum(v[0] for v in values) / k:.3f}\t"
              f"{sum(v[1] for v in values) / k:.3f}\t{sum(v[2] for v in values)}")


if __name__ == "__main__":
    main()
