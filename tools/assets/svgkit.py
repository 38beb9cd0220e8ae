"""Small helpers to compose SVG scenes from Fluent Emoji and our own drawings and render them.

Every scene is one SVG rendered by rsvg-convert at its exact pixel size, so overlapping pieces are
composited by the renderer; keying happens afterwards on the finished picture.
"""

import colorsys
import re
import subprocess
from pathlib import Path

from PIL import Image

HERE = Path(__file__).resolve().parent
EMOJI_DIR = HERE / "node_modules" / "fluentui-emoji" / "icons" / "modern"
WORK_DIR = HERE / "work"

_HEX = re.compile(r"#([0-9a-fA-F]{6}|[0-9a-fA-F]{3})\b")
_instance_counter = [0]


def emoji(name, recolour=None, only_ids=None, skip_ids=None, skip_colours=()):
    """The drawing of one Fluent emoji (32 x 32 view box) as an SVG fragment.

    Ids get a fresh prefix, so one emoji can be used many times, each copy with its own colours.
    recolour maps (r, g, b) floats 0..1 to new ones; only_ids limits it to the gradients and
    paths whose id ends in one of the given suffixes ("-e", "-f").
    """
    path = EMOJI_DIR / f"{name}.svg"
    if not path.exists():
        raise SystemExit(f"missing Fluent emoji {path}: run generate.sh, which installs it")
    text = path.read_text(encoding="utf-8")
    inner = re.sub(r"^<svg[^>]*>|</svg>\s*$", "", text.strip())
    _instance_counter[0] += 1
    prefix = f"u{_instance_counter[0]}-"  # not a hex digit, so never taken for a colour
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", inner)
    if recolour is not None:
        inner = recolour_fragment(inner, recolour, only_ids, skip_ids, skip_colours)
    return inner


def recolour_fragment(fragment, recolour, only_ids=None, skip_ids=None, skip_colours=()):
    """Applies recolour to hex colours: everywhere, only inside the elements whose id ends in one
    of only_ids, or everywhere except inside those ending in one of skip_ids and except the
    colours listed in skip_colours."""
    if only_ids is None and skip_ids is None:
        return _HEX.sub(lambda m: _map_hex(m, recolour, skip_colours), fragment)

    def element(match):
        return _HEX.sub(lambda m: _map_hex(m, recolour, skip_colours), match.group(0))

    if only_ids is not None:
        return re.sub(_element_pattern(only_ids), element, fragment, flags=re.S)
    kept = []

    def stash(match):
        kept.append(match.group(0))
        return f"\0{len(kept) - 1}\0"

    stashed = re.sub(_element_pattern(skip_ids), stash, fragment, flags=re.S)
    changed = _HEX.sub(lambda m: _map_hex(m, recolour, skip_colours), stashed)
    return re.sub("\0(\\d+)\0", lambda m: kept[int(m.group(1))], changed)


def _element_pattern(id_suffixes):
    ends = "|".join(re.escape(i) for i in id_suffixes)
    return (r'<(linearGradient|radialGradient|path|g)\s[^>]*id="[^"]*(?:%s)"[^>]*?(?:/>|>.*?</\1>)'
            % ends)


def _map_hex(match, recolour, skip_colours=()):
    digits = match.group(1)
    if match.group(0).lower() in skip_colours:
        return match.group(0)
    if len(digits) == 3:
        digits = "".join(c * 2 for c in digits)
    rgb = tuple(int(digits[i:i + 2], 16) / 255 for i in (0, 2, 4))
    r, g, b = recolour(rgb)
    return "#%02x%02x%02x" % tuple(max(0, min(255, round(c * 255))) for c in (r, g, b))


def hue_shift(degrees, saturation=1.0, value=1.0):
    """A recolour function turning hues by degrees and scaling saturation and value."""

    def shift(rgb):
        h, s, v = colorsys.rgb_to_hsv(*rgb)
        return colorsys.hsv_to_rgb((h + degrees / 360) % 1.0, min(1.0, s * saturation),
                                   min(1.0, v * value))

    return shift


def place(fragment, x, y, w, h, view_box="0 0 32 32", rotate=0, mirror=False, stretch=False):
    """Puts a fragment drawn in view_box into the rectangle x, y, w, h of the scene."""
    vx, vy, vw, vh = (float(v) for v in view_box.split())
    aspect = "none" if stretch else "xMidYMid meet"
    body = fragment
    if mirror:
        body = f'<g transform="translate({vx * 2 + vw} 0) scale(-1 1)">{body}</g>'
    nested = (f'<svg x="{x}" y="{y}" width="{w}" height="{h}" viewBox="{view_box}" '
              f'preserveAspectRatio="{aspect}" overflow="visible">{body}</svg>')
    if rotate:
        cx, cy = x + w / 2, y + h / 2
        nested = f'<g transform="rotate({rotate} {cx} {cy})">{nested}</g>'
    return nested


def scene(width, height, parts, defs=""):
    body = "\n".join(parts)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" '
            f'width="{width}" height="{height}" viewBox="0 0 {width} {height}">'
            f"<defs>{defs}</defs>\n{body}\n</svg>\n")


def render(svg_text, width, height, name):
    """Renders an SVG text to an RGBA image of exactly width x height (straight alpha)."""
    WORK_DIR.mkdir(parents=True, exist_ok=True)
    svg_path = WORK_DIR / f"{name}.svg"
    png_path = WORK_DIR / f"{name}.png"
    svg_path.write_text(svg_text, encoding="utf-8")
    subprocess.run(["rsvg-convert", "-w", str(width), "-h", str(height), "-o", str(png_path),
                    str(svg_path)], check=True)
    image = Image.open(png_path).convert("RGBA")
    if image.size != (width, height):
        raise SystemExit(f"{name}: rsvg-convert gave {image.size}, expected {(width, height)}")
    return image
