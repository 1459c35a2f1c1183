#!/usr/bin/env python3
"""How well drafted rows agree with the rows of human charts.

Each song given is a simfile (.sm: the part before its first tempo change) or
a .rows file (bench/draft-songs: a song's tempo, offset and each chart's
stepped lines, measure by measure). A test song is synthesized for every
chart measured: a drum groove that ignores the charts (kick on the beats 1
and 3, snare on 2 and 4, hats on the eighths) and a lead voice on rows that
charts step, with some of those notes left out and notes the charts ignore
added, so that the music neither gives every step away nor only the steps.
Which charts the lead voice follows (--audio):

  others (the default): every chart of the song but the one measured, so a
      chart is never measured against music made from its own rows;
  all: every chart of the song, the measured one too.

For the hardest chart and a middle one (Medium, or else the one in the middle
of the song's charts by difficulty), `juvtool draft` is asked for as many
steps as the human chart has, and its rows are compared with the human's (F1
of stepped rows), next to a draft that ignores the audio and picks rows by
their place in the bar alone. The feet of each draft are checked for
doublesteps with `juvtool tech`. --keep DIR keeps the test songs there and
uses them again on the next run.

    bench/draft-agreement.py [--audio others|all] [--keep DIR] build/tools/juvtool/juvtool SONG...
    bench/draft-agreement.py build/tools/juvtool/juvtool bench/draft-songs/*.rows \
        tests/data/sm-published/Springtime.sm
"""

import math
import random
import re
import struct
import subprocess
import sys
import tempfile
import wave
import zlib
from pathlib import Path

RATE = 44100
ROWS = 16
DIFFICULTY_ORDER = ["beginner", "easy", "medium", "hard", "challenge", "edit"]


def measure_rows(measure_index, lines):
    """The sixteenth rows (from the chart's first row) that a measure's lines
    step; lines off the sixteenths are left out."""
    rows = set()
    n = len(lines)
    for i, stepped in enumerate(lines):
        pos = i * ROWS / n
        if stepped and abs(pos - round(pos)) < 1e-9:
            rows.add(measure_index * ROWS + int(round(pos)))
    return rows


def parse_sm(text):
    """Tempo, offset and each dance-single chart's rows, from the start to the
    first tempo change (the draft takes one tempo)."""
    text = re.sub(r"//[^\n]*", "", text)
    tags = dict((k.upper(), v) for k, v in re.findall(r"#([A-Za-z]+):([^;]*);", text))
    offset = float(tags.get("OFFSET", "0") or 0)
    bpms = sorted((float(b), float(t)) for b, t in
                  (p.split("=") for p in tags.get("BPMS", "").replace("\n", "").split(",") if "=" in p))
    if not bpms or bpms[0][0] > 0:
        return None
    tempo = bpms[0][1]
    end = int(bpms[1][0] * 4) if len(bpms) > 1 else None  # the first row of the next tempo
    if tags.get("STOPS", "").strip() and (end is None or any(
            float(p.split("=")[0]) * 4 < end for p in tags["STOPS"].split(",") if "=" in p)):
        return None
    charts = {}
    for block in re.findall(r"#NOTES:([^;]*);", text):
        fields = block.split(":")
        if len(fields) < 6 or fields[0].strip() != "dance-single":
            continue
        rows = set()
        for m, measure in enumerate(fields[5].split(",")):
            lines = [l.strip() for l in measure.split("\n") if l.strip()]
            rows |= measure_rows(m, [any(c in "124" for c in l[:4]) for l in lines])
        if end is not None:
            rows = {r for r in rows if r < end // ROWS * ROWS}  # whole bars before the change
        if rows:
            charts[fields[2].strip().lower()] = rows
    return tempo, offset, charts


def parse_rows(text):
    """A .rows file: `tempo`, `offset`, then `chart NAME` and its measures, one
    word a measure and one digit a line (1 stepped), WORD*N for N alike."""
    tempo = offset = None
    charts, current = {}, None
    for line in text.split("\n"):
        words = line.split("#")[0].split()
        if not words:
            continue
        if words[0] in ("tempo", "offset"):
            value = float(words[1])
            tempo, offset = (value, offset) if words[0] == "tempo" else (tempo, value)
            continue
        if words[0] == "chart":
            current = charts.setdefault(words[1].lower(), [])
            continue
        for word in words:
            measure, _, times = word.partition("*")
            if len(measure) not in (4, 8, 12, 16, 24, 32, 48, 64, 96, 192) or set(measure) - {"0", "1"}:
                raise ValueError(f"not a measure: {word}")
            current.extend([measure] * int(times or 1))
    rows = {}
    for name, measures in charts.items():
        rows[name] = set().union(*(measure_rows(m, [c == "1" for c in w]) for m, w in enumerate(measures)))
    return tempo, offset, rows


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


def make_song(path, tempo, offset, bars, lead, seed):
    """A test song over `bars` (first, last): the drums, and the lead voice on
    the rows of `lead` with some left out and a few added."""
    rng = random.Random(seed)
    first_bar, last_bar = bars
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
            note = (index in lead and rng.random() > 0.15) or (index not in lead and rng.random() < 0.06)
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
    args = sys.argv[1:]
    audio, keep = "others", None
    while args[:1] in (["--audio"], ["--keep"]):
        if args[0] == "--audio":
            audio = args[1]
        else:
            keep = Path(args[1])
            keep.mkdir(parents=True, exist_ok=True)
        args = args[2:]
    if audio not in ("others", "all") or len(args) < 2:
        sys.exit(__doc__)
    juvtool, files = args[0], args[1:]
    print(f"audio: lead voice from {'the other charts' if audio == 'others' else 'every chart'}")
    print("song\tchart\tsteps\tdraft F1\tplace-in-bar F1\tdoublesteps")
    sums = {}
    with tempfile.TemporaryDirectory() as tmp:
        for n, name in enumerate(files):
            text = Path(name).read_text(encoding="utf-8", errors="replace")
            parsed = parse_rows(text) if name.endswith(".rows") else parse_sm(text)
            if not parsed or len(parsed[2]) < 2:
                print(f"{Path(name).stem}\tskipped: not one tempo from the start, or fewer than two charts")
                continue
            tempo, offset, charts = parsed
            every = set().union(*charts.values())
            bars = (min(every) // ROWS, max(every) // ROWS)
            ordered = sorted(charts, key=lambda d: DIFFICULTY_ORDER.index(d) if d in DIFFICULTY_ORDER else 9)
            hardest = ordered[-1]
            middle = "medium" if "medium" in charts else ordered[(len(ordered) - 1) // 2]
            for label, difficulty in (("hardest", hardest), ("middle", middle)):
                human = charts[difficulty]
                lead = every if audio == "all" else set().union(
                    *(rows for d, rows in charts.items() if d != difficulty))
                song = (keep or Path(tmp)) / f"{Path(name).stem}-{label}-{audio}.wav"
                if not song.exists():
                    make_song(song, tempo, offset, bars, lead, seed=zlib.crc32(Path(name).stem.encode()))
                drafted, doublesteps = drafted_rows(juvtool, song, tempo, offset, len(human),
                                                    Path(tmp) / f"d{n}{label}.juv")
                base = place_in_bar_rows(bars[0] * ROWS, bars[1] * ROWS + ROWS - 1, len(human))
                a, b = f1(drafted, human), f1(base, human)
                sums.setdefault(label, []).append((a, b, doublesteps))
                print(f"{Path(name).stem}\t{label} ({difficulty})\t{len(human)}\t{a:.3f}\t{b:.3f}\t{doublesteps}")
    for label, values in sums.items():
        k = len(values)
        print(f"mean\t{label}\t{k} charts\t{sum(v[0] for v in values) / k:.3f}\t"
              f"{sum(v[1] for v in values) / k:.3f}\t{sum(v[2] for v in values)}")


if __name__ == "__main__":
    main()
