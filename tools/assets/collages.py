"""The title and result collages and the program icon.

The screens draw texts over the collages, so the shading and the goods are laid out around them:
the maroon texts fall on the white band, the yellow ones on the dark red, and no good lies under
any text. Text boxes below are in picture pixels (the screens scale the pictures by about 0.81
and 1.06).
"""

import goods
import svgkit

SKY = "#8ecdf4"
PALE_SKY = "#d4ecfb"
WHITE = "#ffffff"
RED = "#a3161c"
DARK_RED = "#6a0c10"


def _background(width, height, stops):
    """Light blue at the top, white in the middle band, dark red below."""
    body = "".join(f'<stop offset="{y / height:.4f}" stop-color="{c}"/>' for y, c in stops)
    defs = (f'<linearGradient id="shade" x1="0" y1="0" x2="0" y2="{height}" '
            f'gradientUnits="userSpaceOnUse">{body}</linearGradient>'
            f'<radialGradient id="glow" cx="{width * 0.55}" cy="{stops[2][0]}" r="{width * 0.45}" '
            'gradientUnits="userSpaceOnUse"><stop offset="0" stop-color="#ffffff" '
            'stop-opacity="0.55"/><stop offset="1" stop-color="#ffffff" stop-opacity="0"/>'
            f'</radialGradient>')
    parts = [f'<rect width="{width}" height="{height}" fill="url(#shade)"/>']
    return defs, parts


def _laid_out(goods_at):
    """The parts of goods placed at (x, y, width, height), later ones on top."""
    parts = []
    for good_parts, x, y, w, h in goods_at:
        parts += good_parts(x, y, w, h)
    return parts


def title_collage():
    width, height = 981, 769
    # "Mirelunda" spans about y 285..345 and the question marks y 463..575.
    defs, parts = _background(width, height, [
        (0, SKY), (170, PALE_SKY), (262, WHITE), (372, WHITE), (448, RED), (769, DARK_RED)])
    parts += _laid_out([
        (goods.peppers_parts, 6, 6, 300, 225),
        (goods.tomatoes_parts, 286, 10, 200, 197),
        (goods.cauliflower_parts, 36, 214, 290, 252),
        # The unhealthy goods along the bottom, below the question marks.
        (goods.cigarettes_parts, 18, 590, 170, 168),
        (goods.hamburger_parts, 196, 640, 190, 113),
        (goods.chocolate_parts, 392, 606, 190, 150),
        (goods.pizza_parts, 588, 626, 200, 137),
        (goods.whisky_parts, 800, 440, 172, 324),
    ])
    svg = svgkit.scene(width, height, parts, defs)
    return svgkit.render(svg, width, height, "title_collage").convert("RGB")


def result_collage():
    width, height = 651, 489
    # "PUNKTZAHL:" spans about y 242..271, the score and "Punkte" y 288..389, all in x 265..432.
    defs, parts = _background(width, height, [
        (0, SKY), (110, PALE_SKY), (180, WHITE), (262, WHITE), (300, RED), (489, DARK_RED)])
    parts += _laid_out([
        (goods.peppers_parts, 8, 10, 190, 143),
        (goods.tomatoes_parts, 150, 8, 112, 110),
        (goods.cauliflower_parts, 10, 160, 170, 147),
        (goods.apples_parts, 120, 120, 130, 106),
        (goods.tomatoes_parts, 30, 320, 150, 148),
        (goods.water_parts, 170, 330, 90, 150),
        (goods.whisky_parts, 560, 20, 84, 110),
        (goods.cigarettes_parts, 454, 18, 100, 99),
        (goods.pizza_parts, 452, 140, 190, 130),
        (goods.hamburger_parts, 462, 284, 166, 99),
        (goods.chocolate_parts, 482, 384, 130, 102),
    ])
    svg = svgkit.scene(width, height, parts, defs)
    return svgkit.render(svg, width, height, "result_collage").convert("RGB")


def icon(size=48):
    """With real alpha: a pepper, the cauliflower and a tomato. The scene is laid out on 48 x 48
    and rendered at any size from the same vectors, so the larger icons are sharp copies."""
    design = 48
    parts = []
    parts += goods.cauliflower_parts(0, 0, 34, 30)
    parts += goods.peppers_parts(18, 2, 30, 23)
    parts += goods.tomatoes_parts(12, 20, 30, 28)
    svg = svgkit.scene(design, design, parts)
    name = "app_icon" if size == design else f"app_icon_{size}"
    return svgkit.render(svg, size, size, name)
