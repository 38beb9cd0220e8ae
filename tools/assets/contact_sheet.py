"""docs/pictures.png: every picture as the game shows it, to judge the set by eye.

The three screens are mocked from their layouts (pictures placed, scaled nearest-pixel and keyed
as the game does, texts in the embedded fonts at their positions), and a gallery shows every
good at each size the game draws it, over the kitchen.
"""

from PIL import Image, ImageDraw, ImageFont

MAROON = (128, 0, 0)
YELLOW = (255, 255, 0)
DARK_FILL = (68, 39, 43)
GREY = (128, 128, 128)

# Picture box: ("image", picture, left, top, width, height, switches) with switches from
# "S" stretch, "P" proportional, "C" center, "T" transparent.
# Label: ("label", text, left, top, family, pixels, bold, colour, fixed box or None).
# Frame: ("frame", left, top, width, height, pen colour, pen width, brush colour or None,
# hatched).
TITLE = (1084, 762, DARK_FILL, [
    ("frame", 40, 8, 1000, 745, YELLOW, 5, MAROON, True),
    ("image", "title_collage.jpg", 136, 64, 865, 625, "SP"),
    ("label", "Mirelunda", 456, 296, "comic", 32, True, MAROON, None),
    ("label", "???????????????", 232, 440, "comic", 64, True, YELLOW, None),
    ("label", "credit-1", 144, 696, "arial", 11, False, YELLOW, None),
    ("label", "credit-2", 144, 712, "arial", 11, False, YELLOW, None),
    ("label", "STARTEN", 832, 696, "comic", 21, True, YELLOW, None),
    ("frame", 136, 64, 801, 625, YELLOW, 5, None, False),
    ("frame", 983, 26, 33, 33, (0, 0, 0), 1, YELLOW, False),
    ("label", "X", 984, 16, "comic", 37, False, MAROON, None),
])

RESULT = (984, 712, DARK_FILL, [
    ("frame", 96, 64, 801, 625, YELLOW, 5, MAROON, True),
    ("image", "result_collage.jpg", 152, 120, 689, 521, "SP"),
    ("label", "PUNKTZAHL:", 456, 376, "comic", 21, True, MAROON, None),
    ("label", "Punkte", 432, 464, "comic", 48, True, YELLOW, (177, 67)),
    ("label", "-45", 448, 416, "comic", 48, True, YELLOW, (161, 67)),
    ("label", "Ausgang", 800, 648, "comic", 21, True, YELLOW, None),
])

GAME = (984, 712, GREY, [
    ("image", "kitchen.jpg", 0, -32, 1001, 745, "SC"),
    ("image", "tin_can.bmp", 736, 256, 65, 49, "SPT"),
    ("image", "hamburger.bmp", 208, 264, 89, 65, "SPT"),
    ("image", "basket.bmp", 720, 656, 105, 81, "SCT"),
    ("image", "water.bmp", 264, 240, 89, 97, "SPT"),
    ("label", "tastatura: B-links (levo)\nN-rechts (desno)", 0, 8, "arial", 16, True, YELLOW,
     None),
    ("label", "35", 840, 56, "comic", 64, False, YELLOW, (129, 90)),
    ("image", "whisky.bmp", 16, 192, 97, 113, "ST"),
    ("image", "veg_can.bmp", 304, 384, 89, 97, "SPT"),
    ("image", "tin_can.bmp", 320, 272, 65, 49, "SPT"),
    ("image", "hamburger.bmp", 208, 464, 89, 65, "SPT"),
    ("label", "Punkte:", 864, 32, "comic", 24, False, YELLOW, None),
    ("label", "(sakupite zdravu hranu)", 304, 104, "comic", 32, True, MAROON, None),
    ("image", "water.bmp", 800, 400, 73, 81, "ST"),
    ("image", "veg_can.bmp", 888, 496, 65, 65, "SPT"),
    ("image", "peppers.bmp", 544, 184, 73, 57, "SPT"),
    ("label", "20", 944, 432, "comic", 27, True, YELLOW, None),
    ("label", "-30", 928, 632, "comic", 27, True, YELLOW, None),
    ("image", "tomatoes.bmp", 584, 248, 89, 65, "SPT"),
    ("image", "apples.bmp", 456, 176, 81, 57, "SPT"),
    ("image", "cauliflower.bmp", 496, 248, 89, 65, "SPT"),
    ("image", "pizza.bmp", 136, 392, 81, 65, "SPT"),
    ("image", "chocolate.bmp", 232, 392, 73, 49, "SPT"),
    ("image", "cauliflower.bmp", 832, 224, 121, 73, "SPT"),
    ("image", "cigarettes.bmp", 80, 280, 89, 73, "SPT"),
    ("image", "whisky.bmp", 816, 616, 73, 81, "ST"),
    ("image", "cigarettes.bmp", 856, 632, 81, 49, "SPT"),
    ("image", "hamburger.bmp", 864, 520, 49, 41, "SPT"),
    ("image", "pizza.bmp", 832, 528, 41, 41, "SPT"),
    ("image", "apples.bmp", 864, 440, 65, 41, "SPT"),
    ("label", "-5", 944, 520, "comic", 27, True, YELLOW, None),
    ("image", "chocolate.bmp", 784, 512, 65, 41, "SPT"),
    ("image", "cauliflower.bmp", 792, 464, 57, 33, "SPT"),
    ("image", "peppers.bmp", 760, 440, 57, 41, "SPT"),
    ("image", "tomatoes.bmp", 832, 448, 57, 49, "SPT"),
    ("label", "Sammelt gesunde Lebensmittel!!!", 216, 64, "comic", 35, True, YELLOW, None),
    ("label", "Ausgang", 880, 672, "comic", 21, True, YELLOW, None),
])

FONT_FILES = {
    ("comic", False): "ComicNeue-Regular.otf",
    ("comic", True): "ComicNeue-Bold.otf",
    ("arial", False): "LiberationSans-Regular.ttf",
    ("arial", True): "LiberationSans-Bold.ttf",
}


def drawn_size(w, h, cw, ch, switches):
    """The size a picture box draws a w x h picture at, by the VCL's fitting rule."""
    if "S" not in switches:
        return w, h
    if "P" not in switches:
        return cw, ch
    if w > h:
        dw, dh = cw, cw * h // w
        if dh > ch:
            dw, dh = ch * w // h, ch
    else:
        dw, dh = ch * w // h, ch
        if dw > cw:
            dw, dh = cw, cw * h // w
    return dw, dh


def paste_picture(canvas, picture, left, top, cw, ch, switches):
    dw, dh = drawn_size(picture.width, picture.height, cw, ch, switches)
    if "C" in switches:
        left += (cw - dw) // 2
        top += (ch - dh) // 2
    scaled = picture.resize((dw, dh), Image.NEAREST)
    mask = None
    if "T" in switches:
        # Exactly the key colour is see-through, everything else opaque, as the game draws it.
        key = picture.getpixel((0, picture.height - 1))
        mask = Image.new("L", scaled.size)
        mask.putdata([0 if p == key else 255 for p in scaled.getdata()])
    canvas.paste(scaled, (left, top), mask)


def draw_frame(canvas, left, top, width, height, pen, pen_width, brush, hatched):
    draw = ImageDraw.Draw(canvas)
    if brush is not None:
        if hatched:
            for y in range(top, top + height):
                for x in range(left, left + width):
                    if (x - y) % 8 == 0 or (x + y) % 8 == 7:
                        canvas.putpixel((x, y), brush)
        else:
            draw.rectangle([left, top, left + width - 1, top + height - 1], fill=brush)
    for i in range(pen_width):
        draw.rectangle([left + i, top + i, left + width - 1 - i, top + height - 1 - i],
                       outline=pen)


def draw_label(canvas, fonts_dir, text, left, top, family, pixels, bold, colour, box):
    font = ImageFont.truetype(str(fonts_dir / FONT_FILES[(family, bold)]), pixels)
    draw = ImageDraw.Draw(canvas)
    if box is None:
        draw.multiline_text((left, top), text, font=font, fill=colour, spacing=2)
        return
    # A fixed box centres its text and cuts it off at its edges.
    layer = Image.new("RGBA", box, (0, 0, 0, 0))
    width = ImageDraw.Draw(layer).textlength(text, font=font)
    ImageDraw.Draw(layer).text(((box[0] - width) / 2, 0), text, font=font, fill=colour)
    canvas.paste(layer, (left, top), layer)


def mock_screen(assets, layout, credits):
    width, height, fill, elements = layout
    canvas = Image.new("RGB", (width, height), fill)
    for element in elements:
        kind, rest = element[0], element[1:]
        if kind == "image":
            name, left, top, cw, ch, switches = rest
            picture = Image.open(assets / name).convert("RGB")
            paste_picture(canvas, picture, left, top, cw, ch, switches)
        elif kind == "frame":
            draw_frame(canvas, *rest)
        else:
            text, *style = rest
            text = credits.get(text, text)
            draw_label(canvas, assets / "fonts", text, *style)
    return canvas


def drawn_sizes():
    """Every (picture, drawn size) the game screen shows, in first-seen order."""
    seen = {}
    for element in GAME[3]:
        if element[0] != "image" or not element[1].endswith(".bmp"):
            continue
        name, _, _, cw, ch, switches = element[1:]
        seen.setdefault(name, []).append((cw, ch, switches))
    return seen


def gallery(assets, width, height):
    kitchen = Image.open(assets / "kitchen.jpg").convert("RGB").resize((1001, 745), Image.NEAREST)
    width = min(width, kitchen.width)
    canvas = kitchen.crop((0, 32, width, 32 + height))
    draw = ImageDraw.Draw(canvas)
    label_font = ImageFont.truetype(str(assets / "fonts" / FONT_FILES[("arial", True)]), 11)
    x, y, row_height = 8, 8, 0
    for name, sizes in drawn_sizes().items():
        picture = Image.open(assets / name).convert("RGB")
        for cw, ch, switches in sorted(set(sizes), reverse=True):
            dw, dh = drawn_size(picture.width, picture.height, cw, ch, switches)
            if x + max(dw, 70) > width - 8:
                x, y, row_height = 8, y + row_height + 22, 0
            paste_picture(canvas, picture, x, y, cw, ch, switches.replace("C", ""))
            caption = f"{name[:-4]} {dw}x{dh}"
            draw.text((x, y + dh + 3), caption, font=label_font, fill=(255, 255, 255),
                      stroke_width=2, stroke_fill=(0, 0, 0))
            x += max(dw, int(draw.textlength(caption, font=label_font))) + 14
            row_height = max(row_height, dh)
    return canvas


def make(assets, target, credits):
    title = mock_screen(assets, TITLE, credits)
    result = mock_screen(assets, RESULT, credits)
    game = mock_screen(assets, GAME, credits)
    sheet = Image.new("RGB", (title.width + 16 + result.width, title.height + 16 + game.height),
                      (40, 40, 40))
    sheet.paste(title, (0, 0))
    sheet.paste(result, (title.width + 16, 0))
    sheet.paste(game, (0, title.height + 16))
    sheet.paste(gallery(assets, sheet.width - game.width - 16, game.height),
                (game.width + 16, title.height + 16))
    sheet.save(target, "PNG", optimize=True)
