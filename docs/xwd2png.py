#!/usr/bin/env python3
"""Turns an X window dump (xwd, 24 or 32 bits a pixel, ZPixmap) into a PNG: for the desktop
screenshots of docs/desktop-shots.sh, on a machine without an image converter."""
import struct, sys, zlib

def main(src, dst):
    data = open(src, 'rb').read()
    header = struct.unpack('>25I', data[:100])
    header_size, _, pixmap_format, depth, width, height = header[:6]
    byte_order, bits_per_pixel, bytes_per_line, ncolors = header[7], header[11], header[12], header[19]
    # Some servers say 24 bits a pixel and still lay each pixel out in 4 bytes.
    step = bytes_per_line // width
    if pixmap_format != 2 or bits_per_pixel not in (24, 32) or step not in (3, 4):
        sys.exit('xwd2png: only 24- and 32-bit ZPixmap dumps, not %r' % (header,))
    start = header_size + ncolors * 12
    rows = []
    for y in range(height):
        line = data[start + y * bytes_per_line: start + y * bytes_per_line + width * step]
        out = bytearray(b'\0')
        for x in range(width):
            px = line[step * x: step * x + step]
            r, g, b = (px[2], px[1], px[0]) if byte_order == 0 else (px[-3], px[-2], px[-1])
            out += bytes((r, g, b))
        rows.append(bytes(out))
    def chunk(kind, body):
        return struct.pack('>I', len(body)) + kind + body + struct.pack('>I', zlib.crc32(kind + body) & 0xffffffff)
    png = b'\x89PNG\r\n\x1a\n' + chunk(b'IHDR', struct.pack('>IIBBBBB', width, height, 8, 2, 0, 0, 0))
    png += chunk(b'IDAT', zlib.compress(b''.join(rows), 9)) + chunk(b'IEND', b'')
    open(dst, 'wb').write(png)

if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2])
