#!/usr/bin/env python3
"""Writes dynamic_huffman.png: a 23 x 16 RGBA picture coded by Python's zlib at its default
level (dynamic Huffman blocks), each row with the next of the five row filters in turn.
Pixel (x, y) = R x*11, G y*16, B (x*y*7) % 256, A 255 - 5*(x+y); PngTest checks the same."""
import struct
import zlib

W, H = 23, 16


def pixel(x, y):
    return (x * 11, y * 16, (x * y * 7) % 256, 255 - 5 * (x + y))


def paeth(a, b, c):
    p = a + b - c
    pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
    if pa <= pb and pa <= pc:
        return a
    return b if pb <= pc else c


def filtered(row, prior, kind):
    out = bytearray()
    for i, v in enumerate(row):
        a = row[i - 4] if i >= 4 else 0
        b = prior[i]
        c = prior[i - 4] if i >= 4 else 0
        pred = [0, a, b, (a + b) // 2, paeth(a, b, c)][kind]
        out.append((v - pred) % 256)
    return bytes([kind]) + bytes(out)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


raw = bytearray()
prior = bytes(W * 4)
for y in range(H):
    row = bytes(v for x in range(W) for v in pixel(x, y))
    raw += filtered(row, prior, y % 5)
    prior = row

png = b"\x89PNG\r\n\x1a\n"
png += chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 6, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(bytes(raw)))
png += chunk(b"IEND", b"")
with open(__file__.rsplit("/", 1)[0] + "/dynamic_huffman.png", "wb") as f:
    f.write(png)
