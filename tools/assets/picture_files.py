"""Keying and the exact file formats the game reads: keyed BMPs, baseline JPEGs and the icon.

The BMP and ICO writers are our own so that every header field is the one we mean.
"""

import struct

from PIL import Image

WHITE = (255, 255, 255)
BLACK = (0, 0, 0)

# A seen pixel this close to the key (every channel) that touches the see-through area shows as
# a fringe around the picture.
HALO_DISTANCE = 24


def hard_key(rgba, key):
    """Turns straight-alpha art into a keyed RGB picture with a hard 1-bit mask.

    Pixels at least half covered keep their own colour, never blended with the key; the rest
    become the key. Seen pixels that equal the key are nudged by one level, and seen pixels on the
    edge that come within HALO_DISTANCE of the key are pushed away from it, so the picture has no
    fringe. The bottom-left pixel is forced to the key, as the game reads the key from there.
    Returns the picture and how many edge pixels had to be pushed.
    """
    width, height = rgba.size
    src = rgba.load()
    out = Image.new("RGB", rgba.size, key)
    dst = out.load()
    seen = [[False] * width for _ in range(height)]
    for y in range(height):
        row = seen[y]
        for x in range(width):
            r, g, b, a = src[x, y]
            if a >= 128:
                row[x] = True
                dst[x, y] = _nudge((r, g, b), key)
    pushed = _push_edges_from_key(dst, seen, key, width, height)
    seen[height - 1][0] = False
    dst[0, height - 1] = key
    return out, pushed


def _nudge(colour, key):
    if colour != key:
        return colour
    return tuple(c - 1 if c == 255 else c + 1 for c in colour)


def _near_key(colour, key):
    return all(abs(c - k) <= HALO_DISTANCE for c, k in zip(colour, key))


def _push_edges_from_key(dst, seen, key, width, height):
    pushed = 0
    for y in range(height):
        for x in range(width):
            if not seen[y][x] or not _near_key(dst[x, y], key):
                continue
            if _touches_see_through(seen, x, y, width, height):
                dst[x, y] = _away_from_key(dst[x, y], key)
                pushed += 1
    return pushed


def _touches_see_through(seen, x, y, width, height):
    for dx, dy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
        nx, ny = x + dx, y + dy
        if 0 <= nx < width and 0 <= ny < height and not seen[ny][nx]:
            return True
    return False


def _away_from_key(colour, key):
    step = HALO_DISTANCE + 8
    if key == WHITE:
        return tuple(min(c, 255 - step) for c in colour)
    return tuple(max(c, step) for c in colour)


def write_bmp(rgb, path, bits=24):
    """An uncompressed bottom-up BMP with a BITMAPINFOHEADER, 24- or 32-bit."""
    if bits not in (24, 32):
        raise ValueError("only 24- and 32-bit bitmaps are written")
    width, height = rgb.size
    bytes_per_pixel = bits // 8
    stride = (width * bytes_per_pixel + 3) & ~3
    key = rgb.getpixel((0, height - 1))
    pixels = rgb.load()
    rows = []
    for y in range(height - 1, -1, -1):
        row = bytearray()
        for x in range(width):
            r, g, b = pixels[x, y]
            row += bytes((b, g, r))
            if bits == 32:
                # The game ignores the fourth byte; it still says which pixels are meant to be seen.
                row.append(0 if (r, g, b) == key else 255)
        row += bytes(stride - len(row))
        rows.append(bytes(row))
    data = b"".join(rows)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, bits, 0, len(data), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(data), 0, 0, 14 + len(info))
    path.write_bytes(header + info + data)


def write_jpeg(rgb, path, quality):
    """A baseline (not progressive), three-component JPEG."""
    rgb.convert("RGB").save(path, "JPEG", quality=quality, progressive=False, optimize=True,
                            subsampling="4:2:0")


def write_png(rgba, path):
    """A plain RGBA PNG; PIL writes no time stamp, so reruns give the same bytes."""
    rgba.save(path, "PNG")


def write_icon(rgba, path):
    """A one-image .ico with a 32-bit BGRA DIB and its AND mask."""
    width, height = rgba.size
    pixels = rgba.load()
    xor = bytearray()
    for y in range(height - 1, -1, -1):
        for x in range(width):
            r, g, b, a = pixels[x, y]
            xor += bytes((b, g, r, a))
    mask_stride = ((width + 31) // 32) * 4
    mask = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(mask_stride)
        for x in range(width):
            if pixels[x, y][3] == 0:
                row[x // 8] |= 0x80 >> (x % 8)
        mask += row
    info = struct.pack("<IiiHHIIiiII", 40, width, height * 2, 1, 32, 0, len(xor) + len(mask), 0,
                       0, 0, 0)
    image = info + bytes(xor) + bytes(mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 0, 0, 1, 32, len(image), 6 + 16)
    path.write_bytes(directory + entry + image)
