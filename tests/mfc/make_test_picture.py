#!/usr/bin/env python3
"""Writes test_picture.bmp: 16 x 8 pixels, 24 bits, in three bands of columns:
0-5 pure white (the see-through colour), 6-11 near-white 254,254,254, 12-15 blue."""
import pathlib
import struct

WIDTH, HEIGHT = 16, 8


def pixel(x):
    if x < 6:
        return (255, 255, 255)
    if x < 12:
        return (254, 254, 254)
    return (0, 0, 255)


def main():
    row_size = (WIDTH * 3 + 3) // 4 * 4
    rows = b""
    for _ in range(HEIGHT):  # bottom-up; every row is the same
        row = b"".join(bytes((b, g, r)) for r, g, b in map(pixel, range(WIDTH)))
        rows += row + b"\0" * (row_size - len(row))
    info = struct.pack("<IiiHHIIiiII", 40, WIDTH, HEIGHT, 1, 24, 0, len(rows), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(rows), 0, 0, 14 + len(info))
    out = pathlib.Path(__file__).with_name("test_picture.bmp")
    out.write_bytes(header + info + rows)


if __name__ == "__main__":
    main()
