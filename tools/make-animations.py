#!/usr/bin/env python3
"""Writes the shipped animations into data/Library/Vantorilex/.

Run by hand from the repository root (python3 tools/make-animations.py); the output is committed.
Every animation loops without a seam: each moving thing runs on a phase that wraps within the pass,
and it is invisible at the wrap. Fills and strokes carry names so the "colors" key paths of the
responsive entries reach them.
"""

import json
import math
import os
import plistlib
import random

WIDTH, HEIGHT = 375, 812
FPS = 60
OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data", "Library", "Vantorilex")

LINEAR_OUT = {"x": [0.0], "y": [0.0]}
LINEAR_IN = {"x": [1.0], "y": [1.0]}


def static(value):
    return {"a": 0, "k": value}


def keyframes(samples):
    """Keyframes from (frame, value, hold) samples, linear between them; a held key keeps its value
    up to the next. Each key carries its end value ("e"), and the last key only its time, which
    every player reads, rlottie 0.1 included."""
    values = [value if isinstance(value, list) else [value] for _, value, _ in samples]
    keys = []
    for index, (frame, _, hold) in enumerate(samples[:-1]):
        key = {"t": round(frame, 2), "s": values[index], "e": values[index + 1]}
        if hold:
            key["h"] = 1
        else:
            key["o"] = LINEAR_OUT
            key["i"] = LINEAR_IN
        keys.append(key)
    keys.append({"t": round(samples[-1][0], 2)})
    return {"a": 1, "k": keys}


def phased(frames, phase, cycles, state, step):
    """Samples state(p) for p = (phase + cycles * t / frames) mod 1 over one pass, with a jump
    (a held key) wherever p wraps from 1 back to 0."""
    wraps = []
    m = 1
    while True:
        t = (m - phase) / cycles * frames
        if t >= frames:
            break
        if t > 0:
            wraps.append(t)
        m += 1
    grid = sorted(set([i * step for i in range(int(frames // step) + 1)] + [frames]))
    times = [t for t in grid if all(abs(w - t) >= 0.5 for w in wraps)]
    points = [(t, state((phase + cycles * t / frames) % 1.0), False) for t in times]
    for w in wraps:
        points.append((w, state(1.0), True))
        points.append((w + 0.01, state(0.0), False))
    points.sort(key=lambda item: item[0])
    return keyframes(points)


def transform(position=None, scale=None, opacity=None, rotation=None):
    return {
        "o": opacity or static(100),
        "r": rotation or static(0),
        "p": position or static([0, 0, 0]),
        "a": static([0, 0, 0]),
        "s": scale or static([100, 100, 100]),
    }


def group_transform():
    return {
        "ty": "tr",
        "nm": "Transform",
        "p": static([0, 0]),
        "a": static([0, 0]),
        "s": static([100, 100]),
        "r": static(0),
        "o": static(100),
        "sk": static(0),
        "sa": static(0),
    }


def ellipse(name, diameter):
    return {"ty": "el", "nm": name, "d": 1, "p": static([0, 0]), "s": static([diameter, diameter])}


def rounded_rect(name, width, height, radius):
    return {"ty": "rc", "nm": name, "d": 1, "p": static([0, 0]), "s": static([width, height]), "r": static(radius)}


def fill(name, color, opacity=None):
    return {"ty": "fl", "nm": name, "c": static(color + [1]), "o": opacity or static(100), "r": 1}


def stroke(name, color, width, opacity=None):
    return {
        "ty": "st",
        "nm": name,
        "c": static(color + [1]),
        "o": opacity or static(100),
        "w": width,
        "lc": 2,
        "lj": 2,
        "ml": 4,
    }


def group(name, items):
    return {"ty": "gr", "nm": name, "np": len(items), "it": items + [group_transform()]}


def shape_layer(index, name, frames, shapes, ks):
    return {
        "ddd": 0,
        "ind": index,
        "ty": 4,
        "nm": name,
        "sr": 1,
        "ks": ks,
        "ao": 0,
        "shapes": shapes,
        "ip": 0,
        "op": frames,
        "st": 0,
        "bm": 0,
    }


def composition(name, frames, layers, width=WIDTH, height=HEIGHT):
    return {
        "v": "5.1.7",
        "fr": FPS,
        "ip": 0,
        "op": frames,
        "w": width,
        "h": height,
        "nm": name,
        "ddd": 0,
        "assets": [],
        "layers": layers,
    }


def smooth(a, b, p):
    """0 below a, 1 above b, a smooth step between."""
    if p <= a:
        return 0.0
    if p >= b:
        return 1.0
    x = (p - a) / (b - a)
    return x * x * (3 - 2 * x)


def particles(color, seed):
    """Particles rising from the bottom edge across the whole width, swaying as they go."""
    frames = 2 * FPS
    rng = random.Random(seed)
    layers = []
    count = 36
    for i in range(count):
        x0 = (i + rng.uniform(0.1, 0.9)) / count * WIDTH
        rise = rng.uniform(0.55, 0.95) * HEIGHT
        sway = rng.uniform(8, 26)
        sway_turns = rng.uniform(0.6, 1.6)
        sway_phase = rng.uniform(0, 2 * math.pi)
        diameter = rng.choice([5, 6, 7, 8, 9, 10, 12, 14, 16])
        phase = rng.random()
        cycles = rng.choice([1, 1, 1, 2])
        peak = rng.uniform(70, 100)

        def position(p, x0=x0, rise=rise, sway=sway, sway_turns=sway_turns, sway_phase=sway_phase):
            y = HEIGHT + 20 - rise * (1 - (1 - p) ** 1.6)
            x = x0 + sway * math.sin(sway_phase + 2 * math.pi * sway_turns * p)
            return [round(x, 1), round(y, 1), 0]

        def opacity(p, peak=peak):
            return round(peak * smooth(0.0, 0.15, p) * (1 - smooth(0.6, 1.0, p)), 1)

        def scale(p):
            s = 100 * (1 - 0.45 * smooth(0.5, 1.0, p))
            return [round(s, 1), round(s, 1), 100]

        ks = transform(
            position=phased(frames, phase, cycles, position, 8),
            scale=phased(frames, phase, cycles, scale, 12),
            opacity=phased(frames, phase, cycles, opacity, 6),
        )
        shapes = [group("Particle", [ellipse("Particle Shape", diameter), fill("Particle Fill", color)])]
        layers.append(shape_layer(i + 1, "Particle %d" % (i + 1), frames, shapes, ks))
    return composition("particles", frames, layers)


def rings(ring_color, core_color, spark_color):
    """Rings that widen from the middle of the screen, a breathing core and orbiting sparks."""
    frames = 2 * FPS
    cx, cy = WIDTH / 2, HEIGHT / 2
    layers = []
    index = 1

    sparks = 8
    for i in range(sparks):
        angle0 = 2 * math.pi * i / sparks
        radius = 70 if i % 2 == 0 else 104
        turns = 1 if i % 2 == 0 else -1

        def position(p, angle0=angle0, radius=radius, turns=turns):
            a = angle0 + turns * 2 * math.pi * p
            return [round(cx + radius * math.cos(a), 2), round(cy + radius * math.sin(a), 2), 0]

        def opacity(p, i=i):
            return round(55 + 45 * math.sin(2 * math.pi * (2 * p + i / sparks)) ** 2, 2)

        ks = transform(position=phased(frames, 0.0, 1, position, 3), opacity=phased(frames, 0.0, 1, opacity, 5))
        shapes = [group("Spark", [ellipse("Spark Shape", 7 if i % 2 == 0 else 5), fill("Spark Fill", spark_color)])]
        layers.append(shape_layer(index, "Spark %d" % (i + 1), frames, shapes, ks))
        index += 1

    def core_scale(p):
        s = 100 + 18 * math.sin(2 * math.pi * p) ** 2
        return [round(s, 2), round(s, 2), 100]

    core = shape_layer(
        index,
        "Core",
        frames,
        [group("Core", [ellipse("Core Shape", 44), fill("Core Fill", core_color)])],
        transform(position=static([cx, cy, 0]), scale=phased(frames, 0.0, 2, core_scale, 4)),
    )
    layers.append(core)
    index += 1

    count = 4
    for i in range(count):
        phase = i / count

        def scale(p):
            s = 8 + 92 * (1 - (1 - p) ** 2.2)
            return [round(s, 2), round(s, 2), 100]

        def opacity(p):
            return round(100 * smooth(0.0, 0.08, p) * (1 - smooth(0.35, 1.0, p)), 2)

        def width(p):
            return round(14 - 10 * p, 2)

        ks = transform(
            position=static([cx, cy, 0]),
            scale=phased(frames, phase, 1, scale, 4),
            opacity=phased(frames, phase, 1, opacity, 4),
        )
        ring = group(
            "Ring",
            [ellipse("Ring Shape", 2 * 0.85 * WIDTH), stroke("Ring Stroke", ring_color, phased(frames, phase, 1, width, 6))],
        )
        layers.append(shape_layer(index, "Ring %d" % (i + 1), frames, [ring], ks))
        index += 1
    return composition("rings", frames, layers)


def pulse(color):
    """A soft glow that breathes along the edges of the screen."""
    frames = 3 * FPS // 2
    cx, cy = WIDTH / 2, HEIGHT / 2

    def glow(p):
        return 0.5 - 0.5 * math.cos(2 * math.pi * p)

    layers = []
    bands = [("Outer Glow", 34, 35), ("Edge", 14, 70), ("Inner Line", 4, 100)]
    for index, (name, width, strength) in enumerate(bands, start=1):
        opacity = phased(frames, 0.0, 1, lambda p, s=strength: round(s * (0.25 + 0.75 * glow(p)), 2), 3)
        stroke_width = phased(frames, 0.0, 1, lambda p, w=width: round(w * (0.6 + 0.4 * glow(p)), 2), 3)
        shapes = [
            group(
                name,
                [rounded_rect(name + " Shape", WIDTH - 2, HEIGHT - 2, 44), stroke("Edge Stroke", color, stroke_width)],
            )
        ]
        layers.append(
            shape_layer(index, name, frames, shapes, transform(position=static([cx, cy, 0]), opacity=opacity))
        )
    return composition("pulse", frames, layers)


def write_json(path, animation):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as out:
        json.dump(animation, out, separators=(",", ":"))
        out.write("\n")


def write_plist(path, colors):
    with open(path, "wb") as out:
        plistlib.dump({"colors": colors}, out, fmt=plistlib.FMT_XML)


def main():
    white = [1.0, 1.0, 1.0]
    responsive_particles = os.path.join(OUT, "[responsive] particles")
    write_json(os.path.join(responsive_particles, "animation.json"), particles(white, 7))
    write_plist(os.path.join(responsive_particles, "animation.plist"), ["**.Particle Fill.Color"])

    # The fallback is never tinted, so it carries a colour of its own.
    write_json(os.path.join(OUT, "particles", "animation.json"), particles([0.45, 0.78, 1.0], 11))

    responsive_rings = os.path.join(OUT, "[responsive] rings")
    write_json(os.path.join(responsive_rings, "animation.json"), rings(white, white, white))
    write_plist(
        os.path.join(responsive_rings, "animation.plist"),
        ["**.Ring Stroke.Color", "**.Core Fill.Color", "**.Spark Fill.Color"],
    )

    write_json(os.path.join(OUT, "pulse.json"), pulse([1.0, 0.62, 0.32]))

    supporting = os.path.join(OUT, "supporting_files")
    os.makedirs(supporting, exist_ok=True)
    with open(os.path.join(supporting, "README.txt"), "w") as out:
        out.write(
            "Files the animations share, kept beside them in /Library/Vantorilex/.\n"
            "This folder is not an animation: the settings pane leaves it out of the list.\n"
            "The animations here are written by tools/make-animations.py.\n"
        )


if __name__ == "__main__":
    main()
