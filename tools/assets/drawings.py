"""Our own drawings of the goods no open emoji set has, in the soft-gradient style of Fluent Emoji.

Each function returns (fragment, view_box); the fragment uses ids with the given prefix so that
several copies can share one scene.
"""


def _lin(id_, x1, y1, x2, y2, stops):
    body = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<linearGradient id="{id_}" x1="{x1}" y1="{y1}" x2="{x2}" y2="{y2}" '
            f'gradientUnits="userSpaceOnUse">{body}</linearGradient>')


def _rad(id_, cx, cy, r, stops, fx=None, fy=None):
    focus = f' fx="{fx}" fy="{fy}"' if fx is not None else ""
    body = "".join(f'<stop offset="{o}" stop-color="{c}"/>' for o, c in stops)
    return (f'<radialGradient id="{id_}" cx="{cx}" cy="{cy}" r="{r}"{focus} '
            f'gradientUnits="userSpaceOnUse">{body}</radialGradient>')


def whisky_bottle(p="wb"):
    """A square-shouldered amber bottle with a red cap and a cream label."""
    defs = [
        _lin(f"{p}glass", 10, 0, 90, 0, [(0, "#7a3d0c"), (0.3, "#c9771f"), (0.55, "#e6a03c"),
                                         (1, "#6e370b")]),
        _lin(f"{p}neck", 38, 0, 62, 0, [(0, "#6e370b"), (0.45, "#d08a2c"), (1, "#6e370b")]),
        _lin(f"{p}cap", 36, 0, 64, 0, [(0, "#6d1212"), (0.4, "#c62a2a"), (1, "#5a0f0f")]),
        _lin(f"{p}label", 0, 70, 0, 125, [(0, "#f6e7c1"), (1, "#e3c98e")]),
        _lin(f"{p}shine", 0, 0, 1, 0, [(0, "#fff4dc"), (1, "#ffe2a8")]),
    ]
    parts = [
        # body with rounded shoulders
        f'<path fill="url(#{p}glass)" d="M38 34 C38 44 12 46 12 62 V140 Q12 148 20 148 H80 '
        'Q88 148 88 140 V62 C88 46 62 44 62 34 Z"/>',
        f'<rect x="38" y="10" width="24" height="30" rx="3" fill="url(#{p}neck)"/>',
        f'<rect x="35" y="2" width="30" height="16" rx="4" fill="url(#{p}cap)"/>',
        '<rect x="35" y="15" width="30" height="4" fill="#8e1b1b"/>',
        # label with a crest and two lines of "writing"
        f'<rect x="18" y="74" width="64" height="50" rx="5" fill="url(#{p}label)"/>',
        '<rect x="18" y="74" width="64" height="7" rx="3" fill="#b8322b"/>',
        '<rect x="18" y="117" width="64" height="7" rx="3" fill="#b8322b"/>',
        '<path d="M50 86 l7 4 v8 q0 7 -7 10 q-7 -3 -7 -10 v-8 z" fill="#c8962e"/>',
        '<rect x="28" y="110" width="44" height="3" rx="1.5" fill="#7a4a1a"/>',
        # glass reflections
        f'<rect x="20" y="58" width="5" height="12" rx="2.5" fill="url(#{p}shine)" opacity="0.8"/>',
        f'<rect x="20" y="128" width="5" height="14" rx="2.5" fill="url(#{p}shine)" '
        'opacity="0.7"/>',
        '<rect x="42" y="20" width="3" height="14" rx="1.5" fill="#f0c070" opacity="0.8"/>',
    ]
    return f"<defs>{''.join(defs)}</defs>{''.join(parts)}", "0 0 100 150"


def water_bottle(p="wa"):
    """A clear blue plastic bottle with ridges, a blue cap and a label. No black anywhere."""
    defs = [
        _lin(f"{p}body", 14, 0, 86, 0, [(0, "#4f9fd9"), (0.25, "#9fd6f7"), (0.5, "#dff3ff"),
                                        (0.8, "#8cc9ef"), (1, "#3f8cc8")]),
        _lin(f"{p}cap", 34, 0, 66, 0, [(0, "#1b4fa0"), (0.45, "#3b82e0"), (1, "#17458c")]),
        _lin(f"{p}label", 14, 0, 86, 0, [(0, "#1f6fc0"), (0.5, "#4aa3ef"), (1, "#1c64ad")]),
        _lin(f"{p}water", 0, 60, 0, 150, [(0, "#7cc4f2"), (1, "#3d92d6")]),
    ]
    ridges = "".join(
        f'<rect x="16" y="{y}" width="68" height="3" rx="1.5" fill="#5aa7dd" opacity="0.7"/>'
        for y in (128, 137))
    parts = [
        f'<path fill="url(#{p}body)" d="M38 22 C38 34 16 36 16 52 V64 Q20 68 16 72 V140 '
        'Q16 148 26 148 H74 Q84 148 84 140 V72 Q80 68 84 64 V52 C84 36 62 34 62 22 Z"/>',
        f'<path fill="url(#{p}water)" opacity="0.55" d="M17 60 H83 V140 Q83 147 74 147 H26 '
        'Q17 147 17 140 Z"/>',
        '<rect x="36" y="16" width="28" height="8" rx="2" fill="#8fc6ec"/>',
        f'<rect x="34" y="3" width="32" height="15" rx="4" fill="url(#{p}cap)"/>',
        "".join(f'<rect x="{x}" y="5" width="2.5" height="11" fill="#174a94"/>'
                for x in (39, 45, 51, 57)),
        f'<rect x="16" y="80" width="68" height="34" fill="url(#{p}label)"/>',
        '<path d="M24 101 q6 -6 12 0 t12 0 t12 0 t12 0" stroke="#e8f6ff" stroke-width="3.5" '
        'fill="none" stroke-linecap="round"/>',
        '<path d="M50 84 q-6 8 -6 11 a6 6 0 0 0 12 0 q0 -3 -6 -11 z" fill="#e8f6ff"/>',
        ridges,
        '<rect x="22" y="50" width="5" height="26" rx="2.5" fill="#f2fbff" opacity="0.9"/>',
        '<rect x="22" y="118" width="5" height="20" rx="2.5" fill="#f2fbff" opacity="0.8"/>',
    ]
    return f"<defs>{''.join(defs)}</defs>{''.join(parts)}", "0 0 100 150"


def tin_can(p="tc"):
    """An opened tin can lying on its side, the open end towards the viewer's right, lid bent up.

    Kept clear of pure black, as this picture is keyed on black.
    """
    defs = [
        _lin(f"{p}body", 0, 14, 0, 100, [(0, "#8d939c"), (0.2, "#e4e8ee"), (0.45, "#b7bdc6"),
                                         (0.8, "#7d838c"), (1, "#5d636b")]),
        _lin(f"{p}band", 0, 22, 0, 92, [(0, "#c43a30"), (0.3, "#f06a4f"), (1, "#8f2620")]),
        _rad(f"{p}inside", 148, 57, 38, [(0, "#5b6069"), (0.7, "#7b818a"), (1, "#a9afb8")],
             fx=156, fy=60),
        _lin(f"{p}lid", 150, 0, 190, 0, [(0, "#a7adb6"), (0.5, "#eef1f5"), (1, "#9aa0a9")]),
    ]
    ribs = "".join(
        f'<path d="M{x} 16 Q{x - 6} 57 {x} 98" stroke="#9aa1aa" stroke-width="2" fill="none"/>'
        for x in (40, 58, 126))
    parts = [
        f'<path fill="url(#{p}body)" d="M22 14 H148 V100 H22 Z"/>',
        '<ellipse cx="22" cy="57" rx="14" ry="43" fill="#80868f"/>',
        '<ellipse cx="22" cy="57" rx="10" ry="37" fill="#a3a9b2"/>',
        f'<rect x="70" y="14" width="48" height="86" fill="url(#{p}band)"/>',
        '<path d="M80 40 h28 M80 50 h22 M80 74 h26" stroke="#fbe3cf" stroke-width="4" '
        'stroke-linecap="round"/>',
        ribs,
        # open end: rim and the inside
        '<ellipse cx="148" cy="57" rx="16" ry="44" fill="#d3d8df"/>',
        f'<ellipse cx="148" cy="57" rx="12" ry="39" fill="url(#{p}inside)"/>',
        # the lid, still hanging on at the top and bent up and out
        '<path d="M150 14 Q176 2 188 12 Q194 44 178 72 Q168 64 160 40 Q156 24 150 14 Z" '
        f'fill="url(#{p}lid)"/>',
        '<path d="M160 22 Q174 16 182 24 Q184 44 176 60" stroke="#8f959e" stroke-width="2" '
        'fill="none"/>',
        '<path d="M30 24 H140" stroke="#f6f8fb" stroke-width="4" stroke-linecap="round" '
        'opacity="0.8"/>',
    ]
    return f"<defs>{''.join(defs)}</defs>{''.join(parts)}", "0 0 195 114"


def cauliflower(p="cf"):
    """A dome of small creamy florets held in a cup of big green leaves."""
    defs = [
        _rad(f"{p}dome", 120, 70, 120, [(0, "#fbf3d6"), (0.6, "#efe0ad"), (1, "#d2b977")]),
        _rad(f"{p}floret", 0, 0, 1, [(0, "#fffbee"), (0.5, "#f7ecc8"), (1, "#dcc690")],
             fx=-0.4, fy=-0.5).replace('gradientUnits="userSpaceOnUse"',
                                       'gradientUnits="objectBoundingBox"'),
        _lin(f"{p}leaf", 0, 90, 0, 209, [(0, "#9bd46a"), (0.45, "#58ac42"), (1, "#2f7a2e")]),
        _lin(f"{p}leafback", 0, 40, 0, 180, [(0, "#6dba50"), (1, "#2e6e2c")]),
    ]
    back_leaves = [
        f'<path fill="url(#{p}leafback)" d="M14 128 Q-4 70 30 38 Q52 80 70 140 Z"/>',
        f'<path fill="url(#{p}leafback)" d="M227 128 Q245 70 211 38 Q189 80 171 140 Z"/>',
    ]
    cx0, cy0, rx, ry = 120, 138, 94, 114
    dome = [f'<path fill="url(#{p}dome)" '
            f'd="M{cx0 - rx} {cy0} A{rx} {ry} 0 0 1 {cx0 + rx} {cy0} Z"/>']
    # Florets in rows across the dome, drawn top to bottom so lower ones overlap upper ones.
    florets = []
    y, row = 36.0, 0
    while y < 150:
        radius = 12.5 + (y - 36) * 0.04
        half_width = rx * max(0.0, 1 - ((y - cy0) / ry) ** 2) ** 0.5 - radius * 0.6
        count = max(1, round(2 * half_width / (radius * 1.7)) + 1)
        for column in range(count):
            t = column / (count - 1) if count > 1 else 0.5
            cx = cx0 - half_width + 2 * half_width * t + (((column * 37 + row * 11) % 7) - 3)
            cy = y + (((column * 23 + row * 7) % 5) - 2)
            r = radius + ((column + row) % 3) * 0.8
            florets.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r + 1.2:.1f}" '
                           f'fill="#d9c388"/>')
            florets.append(f'<circle cx="{cx:.1f}" cy="{cy:.1f}" r="{r:.1f}" '
                           f'fill="url(#{p}floret)"/>')
        y += radius * 1.5
        row += 1
    leaves = [
        f'<path fill="url(#{p}leaf)" d="M4 120 Q30 100 66 118 Q104 146 116 206 Q46 200 4 120 Z"/>',
        f'<path fill="url(#{p}leaf)" '
        'd="M237 120 Q211 100 175 118 Q137 146 125 206 Q195 200 237 120 Z"/>',
        f'<path fill="url(#{p}leaf)" '
        'd="M62 150 Q120 118 179 150 Q158 204 120 207 Q84 204 62 150 Z"/>',
        '<path d="M14 124 Q70 134 112 200" stroke="#d3f0ad" stroke-width="4" fill="none" '
        'stroke-linecap="round"/>',
        '<path d="M227 124 Q171 134 129 200" stroke="#d3f0ad" stroke-width="4" fill="none" '
        'stroke-linecap="round"/>',
        '<path d="M120 146 V204" stroke="#d3f0ad" stroke-width="4" stroke-linecap="round"/>',
        '<path d="M50 140 L74 134 M64 162 L88 150 M191 140 L167 134 M177 162 L153 150" '
        'stroke="#d3f0ad" stroke-width="2.5" stroke-linecap="round"/>',
    ]
    body = "".join(back_leaves + dome + florets + leaves)
    return f"<defs>{''.join(defs)}</defs>{body}", "0 0 241 209"


def pizza(p="pz"):
    """A whole round pizza seen from above at a slant."""
    defs = [
        _rad(f"{p}crust", 150, 96, 150, [(0, "#f7c36b"), (0.85, "#e0953c"), (1, "#b8682a")]),
        _rad(f"{p}cheese", 150, 92, 130, [(0, "#ffe27a"), (0.7, "#ffc640"), (1, "#f0a030")],
             fx=130, fy=70),
        _rad(f"{p}salami", 0, 0, 1, [(0, "#e4463c"), (0.8, "#c22a2a"), (1, "#8f1c1c")],
             fx=-0.3, fy=-0.4).replace('gradientUnits="userSpaceOnUse"',
                                       'gradientUnits="objectBoundingBox"'),
    ]
    parts = [
        '<ellipse cx="150" cy="108" rx="146" ry="94" fill="#b0632a"/>',
        f'<ellipse cx="150" cy="100" rx="146" ry="94" fill="url(#{p}crust)"/>',
        '<ellipse cx="150" cy="100" rx="124" ry="76" fill="#d9442e"/>',
        f'<path fill="url(#{p}cheese)" d="M40 96 Q36 50 96 34 Q150 20 210 34 Q266 52 262 98 '
        'Q262 150 196 168 Q150 180 104 168 Q40 150 40 96 Z"/>',
    ]
    salami = [(96, 70), (160, 52), (220, 84), (120, 128), (190, 136), (70, 116), (150, 98)]
    for x, y in salami:
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="22" ry="15" fill="url(#{p}salami)"/>')
        parts.append(f'<ellipse cx="{x - 6}" cy="{y - 5}" rx="6" ry="3" fill="#f58a74" '
                     f'opacity="0.8"/>')
    for x, y, a in [(128, 60, 20), (196, 106, -30), (88, 92, 60), (236, 120, 10), (150, 148, -50)]:
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="11" ry="5" fill="#3f9b3a" '
                     f'transform="rotate({a} {x} {y})"/>')
    for x, y in [(178, 74), (106, 150), (234, 60), (60, 86)]:
        parts.append(f'<ellipse cx="{x}" cy="{y}" rx="7" ry="5" fill="#3b2f3a"/>'
                     f'<ellipse cx="{x}" cy="{y}" rx="3" ry="2" fill="#ffd36a"/>')
    return f"<defs>{''.join(defs)}</defs>{''.join(parts)}", "0 0 300 205"


def chocolate_stack(p="ch"):
    """Three pieces of a chocolate bar stacked crosswise, each with its grid of squares."""
    defs = [
        _lin(f"{p}top", 0, 0, 0, 1, [(0, "#9a5a32"), (1, "#6e3a1c")]).replace(
            'gradientUnits="userSpaceOnUse"', 'gradientUnits="objectBoundingBox"'),
        _lin(f"{p}side", 0, 0, 0, 1, [(0, "#5a2e16"), (1, "#3e1f0f")]).replace(
            'gradientUnits="userSpaceOnUse"', 'gradientUnits="objectBoundingBox"'),
        _lin(f"{p}square", 0, 0, 1, 1, [(0, "#b3714a"), (0.5, "#8a4d2a"), (1, "#6a3519")]).replace(
            'gradientUnits="userSpaceOnUse"', 'gradientUnits="objectBoundingBox"'),
    ]

    def piece(x, y, cols, rows, size, skew):
        w, h = cols * size, rows * size * 0.55
        depth = size * 0.45
        out = [
            f'<path fill="url(#{p}side)" d="M{x} {y + h} L{x + skew} {y} V{y + depth} '
            f'L{x} {y + h + depth} Z"/>',
            f'<path fill="url(#{p}side)" d="M{x} {y + h} H{x + w} V{y + h + depth} H{x} Z"/>',
            f'<path fill="url(#{p}side)" d="M{x + w} {y + h} L{x + w + skew} {y} '
            f'V{y + depth} L{x + w} {y + h + depth} Z"/>',
            f'<path fill="url(#{p}top)" d="M{x} {y + h} L{x + skew} {y} H{x + w + skew} '
            f'L{x + w} {y + h} Z"/>',
        ]
        for c in range(cols):
            for r in range(rows):
                t0 = r / rows
                t1 = (r + 1) / rows
                y0 = y + h - t1 * h
                y1 = y + h - t0 * h
                xa = x + c * size + skew * t1
                xb = x + c * size + skew * t0
                m = size * 0.12
                out.append(
                    f'<path fill="url(#{p}square)" d="M{xb + m} {y1 - m * 0.55} '
                    f'L{xa + m} {y0 + m * 0.55} H{xa + size - m} L{xb + size - m} '
                    f'{y1 - m * 0.55} Z"/>')
                out.append(f'<path stroke="#c9895e" stroke-width="2" fill="none" '
                           f'd="M{xb + m + 1} {y1 - m * 0.55 - 1} '
                           f'L{xa + m + 1} {y0 + m * 0.55 + 1} '
                           f'H{xa + size - m - 2}"/>')
        return "".join(out)

    parts = [
        piece(20, 128, 4, 2, 46, 28),
        piece(44, 80, 3, 2, 46, 30),
        piece(60, 30, 3, 2, 42, 32),
    ]
    return f"<defs>{''.join(defs)}</defs>{''.join(parts)}", "0 0 250 197"


def cigarette_pack(p="cg"):
    """An open flip-top pack with filters sticking out and one cigarette lying in front."""
    defs = [
        _lin(f"{p}front", 40, 0, 150, 0, [(0, "#d92b2b"), (0.5, "#f04a3e"), (1, "#b01f24")]),
        _lin(f"{p}side", 150, 0, 176, 0, [(0, "#9c1a1f"), (1, "#7a1419")]),
        _lin(f"{p}white", 40, 0, 150, 0, [(0, "#e8e8ec"), (0.5, "#fafafc"), (1, "#d8d8de")]),
        _lin(f"{p}foil", 0, 40, 0, 70, [(0, "#c9ccd2"), (1, "#9ea3ab")]),
        _lin(f"{p}filter", 0, 0, 18, 0, [(0, "#d08a2e"), (0.5, "#f3b456"), (1, "#c27a22")]),
        _lin(f"{p}paper", 0, 0, 1, 0, [(0, "#e6e6ea"), (1, "#fbfbfd")]).replace(
            'gradientUnits="userSpaceOnUse"', 'gradientUnits="objectBoundingBox"'),
    ]
    filters = []
    for i, (x, top) in enumerate([(52, 22), (74, 14), (96, 20), (118, 12)]):
        filters.append(f'<rect x="{x}" y="{top}" width="20" height="50" rx="4" '
                       f'fill="url(#{p}filter)"/>')
        filters.append(f'<ellipse cx="{x + 10}" cy="{top + 2}" rx="9" ry="3.5" fill="#f7d9a6"/>')
        for k in range(3):
            filters.append(f'<circle cx="{x + 5 + k * 5}" cy="{top + 16 + (k + i) % 3 * 9}" '
                           f'r="1.6" fill="#9a5a18"/>')
    parts = [
        # the flipped-back lid
        '<path d="M44 50 L60 6 H168 L152 50 Z" fill="#c02428"/>',
        '<path d="M52 46 L64 14 H160 L148 46 Z" fill="#e6e6ea"/>',
        f'<path d="M44 56 H150 V70 H44 Z" fill="url(#{p}foil)"/>',
        "".join(filters),
        # box: white upper band, red lower part, darker side
        f'<path d="M150 56 L172 44 V162 L150 176 Z" fill="url(#{p}side)"/>',
        f'<rect x="40" y="60" width="110" height="116" rx="3" fill="url(#{p}front)"/>',
        f'<rect x="40" y="60" width="110" height="40" rx="3" fill="url(#{p}white)"/>',
        '<path d="M40 100 Q95 80 150 100 V108 Q95 90 40 108 Z" fill="#f2f2f5"/>',
        '<circle cx="95" cy="138" r="18" fill="#f6d34a"/>',
        '<circle cx="95" cy="138" r="12" fill="#d92b2b"/>',
        '<rect x="54" y="70" width="82" height="8" rx="4" fill="#c02428"/>',
        '<rect x="66" y="84" width="58" height="5" rx="2.5" fill="#9a9aa2"/>',
        # one cigarette in front, lying across
        '<g transform="rotate(-12 100 170)">'
        f'<rect x="18" y="162" width="120" height="16" rx="3" fill="url(#{p}paper)"/>'
        f'<rect x="18" y="162" width="34" height="16" rx="3" fill="url(#{p}filter)"/>'
        '<rect x="132" y="162" width="10" height="16" rx="3" fill="#8a8a92"/>'
        '<rect x="138" y="163" width="6" height="14" rx="3" fill="#ff7a2a"/></g>',
    ]
    return f"<defs>{''.join(defs)}</defs>{''.join(parts)}", "0 0 200 198"
