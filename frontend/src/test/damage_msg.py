#!/usr/bin/env python3
"""Writes a copy of an MSG file (a compound file) with one kind of damage, for the explorer's tests.

Usage: damage_msg.py IN OUT KIND

  miniLoop         the mini-FAT chain of the first small stream points back into itself
  streamSize       the first stream's size raised by 512 MiB
  directoryCircle  the root's first child names itself as its left sibling
  sectorShift      sectors of 2^10 bytes
  directoryLoop    the directory's first sector chained to itself
  fatBeyondFile    the first FAT sector placed far beyond the end of the file
  fatCount         a FAT sector count of 2^31 - 1
  difatCount       a DIFAT sector count of 2^31 - 1
  sharedStream     the second small stream has the first one's start and size
  truncated        the file cut after half its sectors
"""
import struct
import sys

END = 0xFFFFFFFE


class Cfb:
    def __init__(self, data):
        self.d = bytearray(data)
        self.ss = 1 << struct.unpack_from("<H", self.d, 30)[0]
        count = struct.unpack_from("<I", self.d, 44)[0]
        self.fat_sectors = list(struct.unpack_from(f"<{min(count, 109)}I", self.d, 76))

    def at(self, sector):
        return (sector + 1) * self.ss

    def u32(self, offset):
        return struct.unpack_from("<I", self.d, offset)[0]

    def put(self, offset, value):
        struct.pack_into("<I", self.d, offset, value)

    def fat_slot(self, sector, table):
        per = self.ss // 4
        return self.at(table[sector // per]) + 4 * (sector % per)

    def chain(self, start, table):
        out = []
        while start < 0x80000000 and len(out) < 100000:
            out.append(start)
            start = self.u32(self.fat_slot(start, table))
        return out

    def entries(self):
        """Offsets of the directory entries, in order."""
        out = []
        for sector in self.chain(self.u32(48), self.fat_sectors):
            out += [self.at(sector) + 128 * i for i in range(self.ss // 128)]
        return out

    def streams(self, small):
        return [e for e in self.entries()
                if self.d[e + 0x42] == 2 and 0 < self.u32(e + 0x78) and (self.u32(e + 0x78) < 4096) == small]

    def mini_fat(self):
        return self.chain(self.u32(60), self.fat_sectors)


def damage(cfb, kind):
    if kind == "miniLoop":
        start = cfb.u32(cfb.streams(True)[0] + 0x74)
        cfb.put(cfb.fat_slot(start, cfb.mini_fat()), start)
    elif kind == "streamSize":
        entry = cfb.streams(True)[0]
        cfb.put(entry + 0x78, cfb.u32(entry + 0x78) + 512 * 1024 * 1024)
    elif kind == "directoryCircle":
        child = cfb.u32(cfb.entries()[0] + 0x4C)
        cfb.put(cfb.entries()[child] + 0x44, child)
    elif kind == "sectorShift":
        struct.pack_into("<H", cfb.d, 30, 10)
    elif kind == "directoryLoop":
        first = cfb.u32(48)
        cfb.put(cfb.fat_slot(first, cfb.fat_sectors), first)
    elif kind == "fatBeyondFile":
        cfb.put(76, 0x7FFFFF00)
    elif kind == "fatCount":
        cfb.put(44, 0x7FFFFFFF)
    elif kind == "difatCount":
        cfb.put(72, 0x7FFFFFFF)
    elif kind == "sharedStream":
        first, second = cfb.streams(True)[:2]
        cfb.d[second + 0x74:second + 0x7C] = cfb.d[first + 0x74:first + 0x7C]
    elif kind == "truncated":
        sectors = (len(cfb.d) - cfb.ss) // cfb.ss
        del cfb.d[cfb.ss * (1 + sectors // 2):]
    else:
        raise SystemExit(f"unknown damage {kind}")


def main():
    source, target, kind = sys.argv[1:4]
    with open(source, "rb") as f:
        cfb = Cfb(f.read())
    damage(cfb, kind)
    with open(target, "wb") as f:
        f.write(cfb.d)


if __name__ == "__main__":
    main()
