"""Rebuilds the game's pictures, icon and fonts into assets/.

Run through generate.sh, which installs what this needs first and then makes the contact sheet
docs/pictures.png from the game's own screens.
"""

import re
import shutil
import sys

import collages
import goods
import kitchen
import picture_files
import svgkit
from picture_files import BLACK, WHITE

REPO = svgkit.HERE.parent.parent
ASSETS = REPO / "assets"
# The desktop's menu and taskbar take the icon from the hicolor theme, in these sizes.
HICOLOR = REPO / "packaging" / "icons" / "hicolor"
ICON_SIZES = [48, 64, 128, 256]


def desktop_id():
    """The icons are named by the desktop id, which the build sets in the top-level list."""
    text = (REPO / "CMakeLists.txt").read_text(encoding="utf-8")
    found = re.search(r"^set\(MIRELUNDA_DESKTOP_ID\s+([\w.]+)\)", text, re.MULTILINE)
    if not found:
        sys.exit("no set(MIRELUNDA_DESKTOP_ID ...) in CMakeLists.txt")
    return found.group(1)


# name, width, height, key colour, bits per pixel, scene of the good
KEYED_PICTURES = [
    ("basket", 588, 235, WHITE, 24, goods.basket_parts),
    ("whisky", 231, 300, WHITE, 24, goods.whisky_parts),
    ("water", 208, 250, BLACK, 24, goods.water_parts),
    ("veg_can", 100, 100, BLACK, 24, goods.veg_can_parts),
    ("tin_can", 195, 114, BLACK, 24, goods.tin_can_parts),
    ("tomatoes", 442, 435, WHITE, 32, goods.tomatoes_parts),
    ("apples", 321, 261, WHITE, 24, goods.apples_parts),
    ("cauliflower", 241, 209, WHITE, 24, goods.cauliflower_parts),
    ("pizza", 300, 205, WHITE, 24, goods.pizza_parts),
    ("hamburger", 200, 119, WHITE, 24, goods.hamburger_parts),
    ("peppers", 300, 225, WHITE, 24, goods.peppers_parts),
    ("chocolate", 250, 197, WHITE, 24, goods.chocolate_parts),
    ("cigarettes", 200, 198, WHITE, 24, goods.cigarettes_parts),
]

# Quality 88 keeps the shading free of visible banding at about a third of the size of 95.
JPEG_QUALITY = 88

FONTS = [
    ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Regular.otf", "ComicNeue-Regular.otf"),
    ("/usr/share/fonts/opentype/comic-neue/ComicNeue-Bold.otf", "ComicNeue-Bold.otf"),
    ("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
     "LiberationSans-Regular.ttf"),
    ("/usr/share/fonts/truetype/liberation2/LiberationSans-Bold.ttf", "LiberationSans-Bold.ttf"),
    ("/usr/share/doc/fonts-comic-neue/copyright", "ComicNeue-OFL.txt"),
    ("/usr/share/doc/fonts-liberation2/copyright", "LiberationSans-OFL.txt"),
]


def make_keyed(name, width, height, key, bits, parts):
    art = svgkit.render(svgkit.scene(width, height, parts(0, 0, width, height)), width, height,
                        name)
    keyed, pushed = picture_files.hard_key(art, key)
    picture_files.write_bmp(keyed, ASSETS / f"{name}.bmp", bits)
    return pushed


def make_icons():
    picture_files.write_icon(collages.icon(), ASSETS / "app_icon.ico")
    for size in ICON_SIZES:
        folder = HICOLOR / f"{size}x{size}" / "apps"
        folder.mkdir(parents=True, exist_ok=True)
        picture_files.write_png(collages.icon(size), folder / f"{desktop_id()}.png")
    print("app_icon.ico, hicolor icons " + ", ".join(map(str, ICON_SIZES)), file=sys.stderr)


def main(only=None):
    ASSETS.mkdir(exist_ok=True)
    if only == {"icons"}:
        make_icons()
        return
    for name, width, height, key, bits, parts in KEYED_PICTURES:
        if only and name not in only:
            continue
        pushed = make_keyed(name, width, height, key, bits, parts)
        print(f"{name}.bmp ({pushed} edge pixels moved away from the key colour)",
              file=sys.stderr)
    if only:
        return
    for name, image in [("title_collage", collages.title_collage()),
                        ("result_collage", collages.result_collage()),
                        ("kitchen", kitchen.kitchen())]:
        picture_files.write_jpeg(image, ASSETS / f"{name}.jpg", JPEG_QUALITY)
        print(f"{name}.jpg", file=sys.stderr)
    make_icons()
    fonts_dir = ASSETS / "fonts"
    fonts_dir.mkdir(exist_ok=True)
    for source, target in FONTS:
        shutil.copyfile(source, fonts_dir / target)


# Arguments: names of keyed pictures to remake alone, or "icons" for the icons alone.
if __name__ == "__main__":
    main(set(sys.argv[1:]) or None)
