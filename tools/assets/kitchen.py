"""The kitchen behind the game: wooden cabinets, a sink and pulled-out drawers of fruit.

The game stretches it to 1001 x 745 and shifts it up by 32 pixels, then draws yellow texts at
the top and a legend down the right-hand side, a maroon line just under the top cabinets, and the
falling goods all over it. So: dark wood behind every yellow text (the top cabinets and the tall
cupboard on the right), plain light tiles behind the maroon line, a dark floor under the basket,
and nothing loud in between. Coordinates are picture pixels (840 x 630).
"""

from PIL import ImageEnhance

import svgkit
from svgkit import emoji, place

WIDTH, HEIGHT = 840, 630
TOP_CABINETS_BOTTOM = 114
COUNTER_TOP = 300
LOWER_CABINETS_TOP = 342
FLOOR_TOP = 560
PANTRY_LEFT = 650


def _defs():
    return "".join([
        '<linearGradient id="walnut" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#4e2d1a"/><stop offset="0.5" stop-color="#633922"/>'
        '<stop offset="1" stop-color="#4a2a18"/></linearGradient>',
        '<linearGradient id="walnutPanel" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#6d4228"/><stop offset="1" stop-color="#57331e"/>'
        '</linearGradient>',
        '<linearGradient id="oak" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#a2703f"/><stop offset="1" stop-color="#84562e"/>'
        '</linearGradient>',
        '<linearGradient id="oakPanel" x1="0" y1="0" x2="1" y2="1">'
        '<stop offset="0" stop-color="#b58152"/><stop offset="1" stop-color="#946338"/>'
        '</linearGradient>',
        '<linearGradient id="counter" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#d9d4cc"/><stop offset="1" stop-color="#b9b2a8"/>'
        '</linearGradient>',
        '<linearGradient id="steel" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#8c949e"/><stop offset="0.4" stop-color="#dfe4ea"/>'
        '<stop offset="1" stop-color="#7f8791"/></linearGradient>',
        '<linearGradient id="basin" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#6b727c"/><stop offset="1" stop-color="#a9b0b9"/>'
        '</linearGradient>',
        '<linearGradient id="sky" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#a9d6f2"/><stop offset="1" stop-color="#e3f3fb"/>'
        '</linearGradient>',
        '<linearGradient id="drawerInside" x1="0" y1="0" x2="0" y2="1">'
        '<stop offset="0" stop-color="#5c3a20"/><stop offset="1" stop-color="#7a5030"/>'
        '</linearGradient>',
        '<pattern id="tiles" width="42" height="28" patternUnits="userSpaceOnUse">'
        '<rect width="42" height="28" fill="#eee7da"/>'
        '<path d="M0 27.5 H42 M41.5 0 V28" stroke="#d8cfbf" stroke-width="1.5"/></pattern>',
        # The kitchen's own fruit and pots are paler than the goods that fall over them.
        '<filter id="muted"><feColorMatrix type="saturate" values="0.65"/></filter>',
        '<pattern id="floor" width="60" height="60" patternUnits="userSpaceOnUse">'
        '<rect width="60" height="60" fill="#4f4039"/>'
        '<rect width="30" height="30" fill="#5e4d44"/><rect x="30" y="30" width="30" height="30" '
        'fill="#5e4d44"/></pattern>',
    ])


def _grain(x, y, w, h, colour, count):
    lines = []
    for i in range(count):
        gx = x + (i + 0.5) * w / count
        wobble = 3 if i % 2 else -3
        lines.append(f'<path d="M{gx:.1f} {y + 4} Q{gx + wobble:.1f} {y + h / 2:.1f} {gx:.1f} '
                     f'{y + h - 4}" stroke="{colour}" stroke-width="1.2" fill="none" '
                     f'opacity="0.5"/>')
    return "".join(lines)


def _door(x, y, w, h, fill, panel, grain, knob_x, knob_y):
    return "".join([
        f'<rect x="{x}" y="{y}" width="{w}" height="{h}" rx="3" fill="{fill}"/>',
        f'<rect x="{x + 9}" y="{y + 9}" width="{w - 18}" height="{h - 18}" rx="3" '
        f'fill="{panel}"/>',
        _grain(x + 9, y + 9, w - 18, h - 18, grain, max(2, int(w / 22))),
        f'<circle cx="{knob_x}" cy="{knob_y}" r="4.5" fill="#d9c08a"/>',
        f'<circle cx="{knob_x - 1}" cy="{knob_y - 1}" r="2" fill="#f4e4bc"/>',
    ])


def _top_cabinets():
    parts = ['<rect x="0" y="0" width="840" height="116" fill="#3f2414"/>']
    # The headline runs across the lower half of these doors: knobs only outside it.
    for x, w, knob_x in [(4, 150, 136), (158, 150, 168), (540, 106, 628)]:
        parts.append(_door(x, 6, w, 102, "url(#walnut)", "url(#walnutPanel)", "#7b4d30",
                           knob_x, 96))
    # An open shelf with jars on its upper board only, above the headline.
    parts.append('<rect x="312" y="6" width="224" height="102" fill="#3a2113"/>')
    parts.append('<rect x="312" y="58" width="224" height="6" fill="#5a3520"/>')
    for i, name in enumerate(["jar", "salt", "honey-pot", "jar"]):
        parts.append(place(emoji(name), 322 + i * 54, 14, 44, 44))
    parts.append('<rect x="0" y="108" width="650" height="6" fill="#2f1a0e"/>')
    parts.append('<rect x="0" y="113" width="650" height="3" fill="#f7e9c8" opacity="0.7"/>')
    return "".join(parts)


def _wall():
    parts = [f'<rect x="0" y="{TOP_CABINETS_BOTTOM}" width="{PANTRY_LEFT}" '
             f'height="{COUNTER_TOP - TOP_CABINETS_BOTTOM}" fill="url(#tiles)"/>']
    # Window on the left with a plant on its sill.
    parts += [
        '<rect x="40" y="148" width="190" height="140" rx="4" fill="#f4f1ea"/>',
        '<rect x="50" y="158" width="170" height="120" fill="url(#sky)"/>',
        '<path d="M135 158 V278 M50 218 H220" stroke="#f4f1ea" stroke-width="8"/>',
        '<ellipse cx="90" cy="200" rx="26" ry="9" fill="#ffffff" opacity="0.8"/>',
        '<ellipse cx="180" cy="182" rx="20" ry="7" fill="#ffffff" opacity="0.8"/>',
        '<rect x="32" y="286" width="206" height="8" rx="2" fill="#e6e0d4"/>',
        place(emoji("potted-plant"), 160, 236, 54, 54),
    ]
    # Chrome tap rising from behind the sink.
    parts += [
        '<path d="M452 300 V250 Q452 232 470 232 Q488 232 488 250 V262" stroke="url(#steel)" '
        'stroke-width="9" fill="none" stroke-linecap="round"/>',
        '<rect x="440" y="290" width="24" height="12" rx="3" fill="#a8b0ba"/>',
    ]
    # A hanging rail with utensils at the right.
    parts += ['<rect x="520" y="196" width="110" height="5" rx="2.5" fill="#a8b0ba"/>']
    # The emoji lie diagonally; turned upright they hang from the rail, handles up.
    for i, (name, turn) in enumerate([("spoon", -135), ("kitchen-knife", 45), ("spoon", -135)]):
        parts.append(place(emoji(name), 530 + i * 32, 200, 40, 40, rotate=turn))
    return "".join(parts)


def _counter():
    parts = [
        f'<rect x="0" y="{COUNTER_TOP}" width="{PANTRY_LEFT}" height="30" fill="url(#counter)"/>',
        f'<rect x="0" y="{COUNTER_TOP + 30}" width="{PANTRY_LEFT}" height="12" fill="#a49d93"/>',
        # the sink, seen from a little above: steel rim and deep basin
        '<rect x="384" y="303" width="170" height="25" rx="6" fill="url(#steel)"/>',
        '<rect x="394" y="306" width="150" height="18" rx="5" fill="url(#basin)"/>',
        '<ellipse cx="470" cy="318" rx="5" ry="2" fill="#5a616a"/>',
        # things on the counter
        '<g filter="url(#muted)">',
        place(emoji("pot-of-food"), 80, 250, 66, 66),
        place(emoji("bread"), 228, 270, 50, 44),
        place(emoji("teapot"), 580, 252, 56, 56),
        '</g>',
    ]
    return "".join(parts)


def _drawer_with_fruit(x, y, w, fruit):
    inside = (f'<rect x="{x + 6}" y="{y - 20}" width="{w - 12}" height="22" '
              'fill="url(#drawerInside)"/>')
    pieces = []
    step = (w - 20) / len(fruit)
    for i, name in enumerate(fruit):
        pieces.append(place(emoji(name), x + 10 + i * step, y - 40, step + 6, step + 6))
    front = "".join([
        f'<rect x="{x}" y="{y}" width="{w}" height="56" rx="3" fill="url(#oak)"/>',
        f'<rect x="{x + 8}" y="{y + 8}" width="{w - 16}" height="40" rx="3" '
        'fill="url(#oakPanel)"/>',
        f'<rect x="{x + w / 2 - 22}" y="{y + 22}" width="44" height="8" rx="4" fill="#d9c08a"/>',
    ])
    return inside + '<g filter="url(#muted)">' + "".join(pieces) + "</g>" + front


def _lower_cabinets():
    parts = [f'<rect x="0" y="{LOWER_CABINETS_TOP}" width="{PANTRY_LEFT}" '
             f'height="{FLOOR_TOP - LOWER_CABINETS_TOP}" fill="#6e4a2c"/>']
    # closed drawers and doors behind the pulled-out ones
    for x in (4, 166, 328, 490):
        parts.append(_door(x, LOWER_CABINETS_TOP + 6, 156, 60, "url(#oak)", "url(#oakPanel)",
                           "#7a5232", x + 78, LOWER_CABINETS_TOP + 36))
        parts.append(_door(x, LOWER_CABINETS_TOP + 72, 156, 136, "url(#oak)", "url(#oakPanel)",
                           "#7a5232", x + 140, LOWER_CABINETS_TOP + 140))
    # three drawers pulled out, full of fruit
    parts.append(_drawer_with_fruit(12, 430, 170, ["red-apple", "pear", "red-apple"]))
    parts.append(_drawer_with_fruit(238, 470, 170, ["lemon", "pear", "tangerine"]))
    parts.append(_drawer_with_fruit(462, 430, 170, ["grapes", "peach", "tangerine"]))
    parts.append(f'<rect x="0" y="{FLOOR_TOP - 12}" width="{PANTRY_LEFT}" height="12" '
                 f'fill="#3f2a18"/>')
    return "".join(parts)


def _pantry():
    x, w = PANTRY_LEFT, WIDTH - PANTRY_LEFT
    return "".join([
        f'<rect x="{x}" y="0" width="{w}" height="600" fill="#3f2414"/>',
        _door(x + 4, 6, w / 2 - 6, 580, "url(#walnut)", "url(#walnutPanel)", "#7b4d30",
              x + w / 2 - 14, 300),
        _door(x + w / 2 + 2, 6, w / 2 - 6, 580, "url(#walnut)", "url(#walnutPanel)", "#7b4d30",
              x + w / 2 + 12, 300),
        f'<rect x="{x}" y="0" width="4" height="600" fill="#2a170c"/>',
    ])


def kitchen():
    parts = [
        f'<rect width="{WIDTH}" height="{HEIGHT}" fill="url(#floor)"/>',
        _wall(),
        _counter(),
        _lower_cabinets(),
        _top_cabinets(),
        _pantry(),
        # a soft shadow where the floor meets the cabinets
        f'<rect x="0" y="{FLOOR_TOP}" width="{WIDTH}" height="10" fill="#2a1d17" opacity="0.5"/>',
    ]
    svg = svgkit.scene(WIDTH, HEIGHT, parts, _defs())
    picture = svgkit.render(svg, WIDTH, HEIGHT, "kitchen").convert("RGB")
    # Muted colours keep the falling goods, which are at full strength, in front.
    return ImageEnhance.Color(picture).enhance(0.72)
