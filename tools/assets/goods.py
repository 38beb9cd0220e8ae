"""The scenes of the thirteen keyed goods pictures and the pieces the collages reuse.

Each scene function returns the SVG fragments of one good laid out in a w x h rectangle at x, y,
so the same good can be drawn alone or inside a collage.
"""

import colorsys
import re

import drawings
from svgkit import emoji, hue_shift, place

# The Fluent tomato is raspberry-pink; turned a little towards orange it reads as a ripe tomato.
# Only its body is turned: the green leaves stay green.
TOMATO_RED = hue_shift(12, saturation=1.05)


def _tomato_body_only(rgb):
    r, g, b = rgb
    if g > r:  # leaves and stem
        return rgb
    return TOMATO_RED(rgb)


def tomato():
    return emoji("tomato", recolour=_tomato_body_only)


# The pepper's stalk and calyx, which stay green on every pepper.
_PEPPER_STALK = ("-a", "-b", "-c")


def _pepper_colour(target_hue, value):
    def recolour(rgb):
        h, s, v = colorsys.rgb_to_hsv(*rgb)
        # Squeeze the greens' wide hue range around the target, and lighten: the emoji's greens
        # are far darker than a ripe pepper.
        hue = (target_hue + (h * 360 - 120) * 0.12) / 360 % 1.0
        return colorsys.hsv_to_rgb(hue, min(1.0, s * 1.2 + 0.15), min(1.0, v * value))

    return recolour


def bell_pepper(colour):
    if colour == "green":
        return emoji("bell-pepper")
    targets = {"red": (0, 1.4), "yellow": (47, 1.8)}
    if colour not in targets:
        raise ValueError(f"no {colour} pepper")
    return emoji("bell-pepper", recolour=_pepper_colour(*targets[colour]), skip_ids=_PEPPER_STALK,
                 skip_colours=("#a8c245",))


def _fitted(x, y, w, h, design_w, design_h):
    """Maps boxes of a design_w x design_h scene into the box x, y, w, h, keeping the scene's
    proportions and centring it."""
    s = min(w / design_w, h / design_h)
    ox, oy = x + (w - design_w * s) / 2, y + (h - design_h * s) / 2

    def at(px, py, pw, ph):
        return (ox + px * s, oy + py * s, pw * s, ph * s)
    return at


def tomatoes_parts(x, y, w, h):
    at = _fitted(x, y, w, h, 442, 435)
    leaf = emoji("herb")
    return [
        place(leaf, *at(150, 0, 200, 200), rotate=-20),
        place(tomato(), *at(0, 40, 250, 250), rotate=-8),
        place(tomato(), *at(190, 30, 250, 250), rotate=10),
        place(tomato(), *at(90, 175, 260, 260)),
    ]


def apples_parts(x, y, w, h):
    at = _fitted(x, y, w, h, 321, 261)
    return [
        place(emoji("green-apple"), *at(0, 0, 165, 165), rotate=-10),
        place(emoji("green-apple"), *at(156, 0, 165, 165), rotate=8, mirror=True),
        place(emoji("green-apple"), *at(72, 92, 172, 172)),
    ]


def peppers_parts(x, y, w, h):
    at = _fitted(x, y, w, h, 300, 225)
    return [
        place(bell_pepper("yellow"), *at(150, 0, 150, 150), rotate=14),
        place(bell_pepper("green"), *at(0, 8, 150, 150), rotate=-14),
        place(bell_pepper("red"), *at(70, 68, 160, 160)),
    ]


def _one_drawing(drawing):
    """The parts of a good that is one of our own drawings, fitted into the box."""
    def parts(x, y, w, h):
        fragment, box = drawing()
        return [place(fragment, x, y, w, h, view_box=box)]
    return parts


cauliflower_parts = _one_drawing(drawings.cauliflower)
pizza_parts = _one_drawing(drawings.pizza)
chocolate_parts = _one_drawing(drawings.chocolate_stack)
cigarettes_parts = _one_drawing(drawings.cigarette_pack)
water_parts = _one_drawing(drawings.water_bottle)
tin_can_parts = _one_drawing(drawings.tin_can)


def hamburger_parts(x, y, w, h):
    # The emoji burger is about 1.4 times as wide as tall inside its square; widen it a little
    # more to fill the flat picture without looking squashed.
    return [place(emoji("hamburger"), x, y, w, h, view_box="1.5 5 29 22", stretch=True)]


def whisky_parts(x, y, w, h):
    bottle, box = drawings.whisky_bottle()
    s = min(w / 231, h / 300)
    ox, oy = x + (w - 231 * s) / 2, y + (h - 300 * s) / 2
    return [
        place(bottle, ox + 0 * s, oy + 0 * s, 200 * s, 300 * s, view_box=box),
        place(emoji("tumbler-glass"), ox + 131 * s, oy + 196 * s, 100 * s, 104 * s),
    ]


def veg_can_parts(x, y, w, h):
    # The emoji can turned into mixed vegetables: green bands, and a carrot, a cob of corn and
    # broccoli on the label in place of its tomato.
    can = emoji("canned-food", recolour=hue_shift(165, 0.9, 0.85), only_ids=("-e", "-f"))
    can = re.sub(r'<path fill="url\(#[^)]*-(?:h|i)\)"[^>]*/>', "", can)
    label = [
        place(emoji("ear-of-corn"), 9.6, 11.2, 7.4, 7.4, rotate=-20),
        place(emoji("carrot"), 14.2, 11.0, 7.4, 7.4, rotate=10),
        place(emoji("broccoli"), 11.8, 14.2, 7.6, 7.6),
    ]
    return [place(can + "".join(label), x, y, w, h, view_box="3.5 1 25 30", stretch=True)]


def basket_parts(x, y, w, h):
    return [place(emoji("basket"), x, y, w, h, view_box="2.5 3 27 28", stretch=True)]
