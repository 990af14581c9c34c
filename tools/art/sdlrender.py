"""Renders sprite SVGs through SDL2_image (the same rasteriser the game uses)
and composes contact sheets, using only ctypes and the standard library."""
import ctypes as C
import json
import os

_sdl = C.CDLL("libSDL2-2.0.so.0")
_img = C.CDLL("libSDL2_image-2.0.so.0")
try:
    _ttf = C.CDLL("libSDL2_ttf-2.0.so.0")
except OSError:
    _ttf = None

RGBA32 = 0x16762004  # SDL_PIXELFORMAT_ABGR8888: bytes R, G, B, A in memory


class Surface(C.Structure):
    _fields_ = [("flags", C.c_uint32), ("format", C.c_void_p), ("w", C.c_int),
                ("h", C.c_int), ("pitch", C.c_int), ("pixels", C.c_void_p)]


class Rect(C.Structure):
    _fields_ = [("x", C.c_int), ("y", C.c_int), ("w", C.c_int), ("h", C.c_int)]


class Color(C.Structure):
    _fields_ = [("r", C.c_uint8), ("g", C.c_uint8), ("b", C.c_uint8), ("a", C.c_uint8)]


SP = C.POINTER(Surface)
_sdl.SDL_RWFromFile.restype = C.c_void_p
_sdl.SDL_RWFromFile.argtypes = [C.c_char_p, C.c_char_p]
_sdl.SDL_RWFromMem.restype = C.c_void_p
_sdl.SDL_RWFromMem.argtypes = [C.c_void_p, C.c_int]
_sdl.SDL_RWclose.argtypes = [C.c_void_p]
_img.IMG_LoadSizedSVG_RW.restype = SP
_img.IMG_LoadSizedSVG_RW.argtypes = [C.c_void_p, C.c_int, C.c_int]
_img.IMG_SavePNG.argtypes = [SP, C.c_char_p]
_sdl.SDL_ConvertSurfaceFormat.restype = SP
_sdl.SDL_ConvertSurfaceFormat.argtypes = [SP, C.c_uint32, C.c_uint32]
_sdl.SDL_CreateRGBSurfaceWithFormat.restype = SP
_sdl.SDL_CreateRGBSurfaceWithFormat.argtypes = [C.c_uint32, C.c_int, C.c_int, C.c_int, C.c_uint32]
_sdl.SDL_FreeSurface.argtypes = [SP]
_sdl.SDL_FillRect.argtypes = [SP, C.POINTER(Rect), C.c_uint32]
_sdl.SDL_UpperBlit.argtypes = [SP, C.POINTER(Rect), SP, C.POINTER(Rect)]
_sdl.SDL_UpperBlitScaled.argtypes = [SP, C.POINTER(Rect), SP, C.POINTER(Rect)]
_sdl.SDL_SetSurfaceBlendMode.argtypes = [SP, C.c_int]
if _ttf:
    _ttf.TTF_Init()
    _ttf.TTF_OpenFont.restype = C.c_void_p
    _ttf.TTF_OpenFont.argtypes = [C.c_char_p, C.c_int]
    _ttf.TTF_RenderUTF8_Blended.restype = SP
    _ttf.TTF_RenderUTF8_Blended.argtypes = [C.c_void_p, C.c_char_p, Color]
_font = None


def render_svg_bytes(data: bytes, w: int, h: int):
    """Rasterises SVG text at w x h pixels; returns an RGBA32 surface or None."""
    buf = C.create_string_buffer(data, len(data))
    rw = _sdl.SDL_RWFromMem(buf, len(data))
    s = _img.IMG_LoadSizedSVG_RW(rw, max(1, int(w)), max(1, int(h)))
    _sdl.SDL_RWclose(rw)
    if not s:
        return None
    c = _sdl.SDL_ConvertSurfaceFormat(s, RGBA32, 0)
    _sdl.SDL_FreeSurface(s)
    return c


def alpha_bbox(surf):
    """Tight (x0, y0, x1, y1) of pixels with alpha > 0, or None."""
    s = surf.contents
    raw = C.string_at(s.pixels, s.pitch * s.h)
    rows = []
    x0, x1 = s.w, -1
    for y in range(s.h):
        line = raw[y * s.pitch + 3: y * s.pitch + 4 * s.w: 4]
        if line.strip(b"\x00"):
            rows.append(y)
            lead = len(line) - len(line.lstrip(b"\x00"))
            trail = len(line.rstrip(b"\x00"))
            x0 = min(x0, lead)
            x1 = max(x1, trail)
    if not rows:
        return None
    return (x0, rows[0], x1, rows[-1] + 1)


def new_canvas(w, h, rgb=0x808080):
    s = _sdl.SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, RGBA32)
    fill(s, 0, 0, w, h, rgb)
    return s


def fill(s, x, y, w, h, rgb, a=255):
    r, g, b = (rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255
    col = r | (g << 8) | (b << 16) | (a << 24)
    _sdl.SDL_FillRect(s, C.byref(Rect(int(x), int(y), int(w), int(h))), col)


def blit(src, dst, x, y):
    _sdl.SDL_SetSurfaceBlendMode(src, 1)
    _sdl.SDL_UpperBlit(src, None, dst, C.byref(Rect(int(x), int(y), 0, 0)))


def label(dst, text, x, y, size=13, rgb=0xffffff):
    global _font
    if not _ttf:
        return
    if _font is None:
        _font = _ttf.TTF_OpenFont(b"/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", size)
    col = Color((rgb >> 16) & 255, (rgb >> 8) & 255, rgb & 255, 255)
    t = _ttf.TTF_RenderUTF8_Blended(_font, text.encode(), col)
    if t:
        blit(t, dst, x, y)
        _sdl.SDL_FreeSurface(t)


def save_png(s, path):
    _img.IMG_SavePNG(s, path.encode())


def free(s):
    _sdl.SDL_FreeSurface(s)


def svg_size(path):
    """(w, h) of a sprite file from its viewBox, in SVG units."""
    import re
    txt = open(path).read(4000)
    m = re.search(r'viewBox="([-\d.]+)[ ,]+([-\d.]+)[ ,]+([-\d.]+)[ ,]+([-\d.]+)"', txt)
    return float(m.group(3)), float(m.group(4))


def render_file(path, ppu):
    """Renders a sprite at ppu pixels per world unit (100 SVG units)."""
    w, h = svg_size(path)
    data = open(path, "rb").read()
    return render_svg_bytes(data, round(w * ppu / 100), round(h * ppu / 100))


def sidecar(path):
    j = path[:-4] + ".json"
    if os.path.exists(j):
        return json.load(open(j))
    return {}
